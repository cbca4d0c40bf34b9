# Runs the help compiler on a small project and checks its verdict:
#   cmake -DTOOL=<vorlikchm> -DPROJECT=<x.hhp> -DOUTPUT=<x.chm> -DEXPECT=ok|rejected -P check_chm_tool.cmake
# A rejected project must fail the run with a message and leave no help file behind.
get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${TOOL}" "${PROJECT}" "${OUTPUT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(EXPECT STREQUAL "ok")
    if(NOT result EQUAL 0 OR NOT EXISTS "${OUTPUT}")
        message(FATAL_ERROR "the project was rejected (exit ${result})")
    endif()
else()
    if(result EQUAL 0)
        message(FATAL_ERROR "the faulty project was accepted")
    endif()
    if(EXISTS "${OUTPUT}")
        message(FATAL_ERROR "a help file was left behind")
    endif()
    if(NOT err MATCHES "vorlikchm: (Error|Warning)")
        message(FATAL_ERROR "no message names the fault")
    endif()
endif()
