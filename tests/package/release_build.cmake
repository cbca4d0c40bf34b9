# Configures a Release build with the default options and builds the programs and the manual
# test's object file (GCC 12 warned at -O3 in it once), failing on any warning in our code:
#   cmake -DSOURCE_DIR=<source> -DBUILD_DIR=<dir> -DCXX=<compiler> [-DLAUNCHER=<ccache>]
#         -P release_build.cmake
cmake_minimum_required(VERSION 3.25)
set(options -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX})
if(LAUNCHER)
    list(APPEND options -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja ${options}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring a Release build failed:\n${out}${err}")
endif()
file(STRINGS ${BUILD_DIR}/CMakeCache.txt werror REGEX "^VORLIK_WERROR:")
if(NOT werror STREQUAL "VORLIK_WERROR:BOOL=OFF")
    message(FATAL_ERROR "warnings are errors by default: ${werror}")
endif()
# The build runs twice in a row at most in parallel with the other tests: keep to two jobs.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel 2 --target
                        vorlik-sudoku vorlik-sudoku-cli vorlik-sudoku-print vorlik-raetselheft
                        tests/docs/CMakeFiles/docs_manual_test.dir/manual_test.cpp.o
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the Release build failed:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "warning:")
    message(FATAL_ERROR "the Release build warns:\n${out}${err}")
endif()
message("Release build with default options: programs built without warnings")
