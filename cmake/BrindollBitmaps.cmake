# brindoll_draw_bitmaps(<name> TABLE <tsv> OUTPUT_DIR <dir> [HEADER <file>]
#                       [TARGETS <target>...] [RC_SOURCES <rc>...] [SHEET <png>])
#
# Draws the pictures of a table with Gui_Project/resources/drawbitmaps.py at
# build time (again only when the table or the script changes) into <dir>,
# together with:
#   <dir>/bitmaps.rc    the resource lines (`101 BITMAP "..."`); a program's
#                       .rc file says #include "bitmaps.rc"
#   <dir>/bitmaps.inc   one initializer per row, for tests
#   <dir>/bitmap_pairs.inc  one initializer {normal, lit} per button
#   <file>              with HEADER: a C++ header with one constant per
#                       picture, named from the table's name column
# <name> becomes a custom target that draws them. Each of TARGETS depends on
# it and gets <dir> on its include path (for the .rc and the tests); each of
# RC_SOURCES is compiled again when the pictures change. With SHEET, the
# target <name>_sheet (built only when asked for) puts every picture of the
# table on one PNG, for looking at them. The variable
# <name>_DIR is set to <dir> in the caller's scope.
set(BRINDOLL_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with Pillow, for drawing the pictures")
set(BRINDOLL_DRAWBITMAPS ${CMAKE_CURRENT_LIST_DIR}/../Gui_Project/resources/drawbitmaps.py)

function(brindoll_draw_bitmaps name)
  cmake_parse_arguments(ARG "" "TABLE;OUTPUT_DIR;HEADER;SHEET" "TARGETS;RC_SOURCES" ${ARGN})
  if(NOT ARG_TABLE OR NOT ARG_OUTPUT_DIR)
    message(FATAL_ERROR "brindoll_draw_bitmaps(${name}): TABLE and OUTPUT_DIR are required")
  endif()
  get_filename_component(table ${ARG_TABLE} ABSOLUTE)
  get_filename_component(script ${BRINDOLL_DRAWBITMAPS} ABSOLUTE)
  set(rc ${ARG_OUTPUT_DIR}/bitmaps.rc)
  set(list ${ARG_OUTPUT_DIR}/bitmaps.inc)
  set(pairs ${ARG_OUTPUT_DIR}/bitmap_pairs.inc)
  set(outputs ${rc} ${list} ${pairs})
  set(header_arguments)
  if(ARG_HEADER)
    list(APPEND outputs ${ARG_HEADER})
    set(header_arguments --header ${ARG_HEADER})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${BRINDOLL_PYTHON} ${script} --table ${table} --out ${ARG_OUTPUT_DIR}
            --rc ${rc} --list ${list} --pairs ${pairs} ${header_arguments}
    DEPENDS ${table} ${script}
    COMMENT "Drawing the pictures of ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${outputs})
  foreach(target IN LISTS ARG_TARGETS)
    add_dependencies(${target} ${name})
    target_include_directories(${target} PRIVATE ${ARG_OUTPUT_DIR})
  endforeach()
  if(ARG_RC_SOURCES)
    set_source_files_properties(${ARG_RC_SOURCES} PROPERTIES OBJECT_DEPENDS ${rc})
  endif()
  if(ARG_SHEET)
    add_custom_target(${name}_sheet
      COMMAND ${BRINDOLL_PYTHON} ${script} --table ${table} --out ${ARG_OUTPUT_DIR}
              --sheet ${ARG_SHEET}
      COMMENT "Contact sheet of ${name}: ${ARG_SHEET}"
      VERBATIM)
  endif()
  set(${name}_DIR ${ARG_OUTPUT_DIR} PARENT_SCOPE)
endfunction()
