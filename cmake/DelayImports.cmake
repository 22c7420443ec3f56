# brindoll_delay_import(<name> <dll>): a library `delayed_<name>` that links
# the system library <dll> as the import library lib<name>.a does, but loads
# it at the first call of one of its functions rather than at the program's
# start. Under Wine each system library loaded at start (with the libraries
# it loads itself) costs the start-up time; most are used by a few tools
# only. The toolchain's dlltool makes the delay-load library from a list of
# the import library's functions (read with nm), at configure time.
function(brindoll_delay_import name dll)
  find_library(import_library_${name} NAMES lib${name}.a REQUIRED)
  set(import_library ${import_library_${name}})
  set(def ${CMAKE_BINARY_DIR}/delayimports/${name}.def)
  set(library ${CMAKE_BINARY_DIR}/delayimports/libdelayed_${name}.a)
  if(NOT EXISTS ${library} OR ${import_library} IS_NEWER_THAN ${library})
    execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${import_library}
      OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    # Each function has a code symbol (T) of its own name beside __imp_<name>.
    string(REGEX MATCHALL "[0-9a-f]+ T [A-Za-z_][A-Za-z0-9_@]*" functions "${symbols}")
    list(TRANSFORM functions REPLACE "^[0-9a-f]+ T " "")
    list(REMOVE_DUPLICATES functions)
    list(JOIN functions "\n" exports)
    file(WRITE ${def} "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-delaylib ${library}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
  add_library(delayed_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(delayed_${name} PROPERTIES IMPORTED_LOCATION ${library})
endfunction()
