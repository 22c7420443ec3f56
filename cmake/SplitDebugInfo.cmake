# brindoll_split_debug_info(<target>): the program file a user runs carries
# no debug information. After each link the debug information moves into
# <file>.debug beside it, and the program file keeps a link to it (its name
# and checksum, .gnu_debuglink), so that gdb or winedbg reading a crash finds
# it there. The toolchain's own objcopy does both.
function(brindoll_split_debug_info target)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "objcopy not found: the debug information cannot be split off")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
            $<TARGET_FILE:${target}>
    COMMENT "Splitting the debug information of ${target} into $<TARGET_FILE_NAME:${target}>.debug"
    VERBATIM)
endfunction()
