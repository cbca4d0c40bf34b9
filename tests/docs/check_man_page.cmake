# Renders a manual page as man does for a terminal and fails on any warning from groff:
#   cmake -DPAGE=<file> -P check_man_page.cmake
set(ENV{MANWIDTH} 80)
set(ENV{MANPAGER} cat)
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND man --warnings -E UTF-8 -l ${PAGE}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${PAGE}: man reports (${result}):\n${err}")
endif()
if(NOT out MATCHES "vorlik-sudoku")
    message(FATAL_ERROR "${PAGE}: the rendered page does not name its program")
endif()
