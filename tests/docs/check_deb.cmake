# Builds the Debian package from a configured and built tree and checks what it holds:
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<dir> -DEXPECTED=<path;...>
#         -DEXPECTED_DATA_DIR=<folder> -P check_deb.cmake
# EXPECTED lists paths as dpkg-deb -c shows them, without the leading "./"; a symbolic link is
# written "<link> -> <target>". EXPECTED_DATA_DIR is the installed folder of the help file and
# the manual, where the desktop entry starts the game. Then lintian checks the package, and the
# game unpacked from it into a throw-away root must find its files (check_installed_game.sh).
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()
file(GLOB debs "${WORK_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
message("${listing}")
set(missing)
foreach(path IN LISTS EXPECTED)
    string(FIND "${listing}" " ./${path}\n" at)
    if(at EQUAL -1)
        list(APPEND missing "${path}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "missing from the package: ${missing}")
endif()

# Debian's own check of the package: any error or warning fails, the rest is shown.
execute_process(COMMAND lintian --fail-on error,warning --display-info --tag-display-limit 0
                        ${debs}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("lintian:\n${out}${err}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings in the package")
endif()

# Unpacked into a throw-away root, the way dpkg lays it out.
execute_process(COMMAND dpkg-deb -x ${debs} "${WORK_DIR}/root" COMMAND_ERROR_IS_FATAL ANY)

# The desktop entry must start the game in the installed data folder, not in a build path.
file(GLOB entries "${WORK_DIR}/root/usr/share/applications/*.desktop")
if(NOT entries)
    message(FATAL_ERROR "no desktop entry in the package")
endif()
foreach(entry IN LISTS entries)
    file(STRINGS "${entry}" path_line REGEX "^Path=")
    if(NOT path_line STREQUAL "Path=${EXPECTED_DATA_DIR}")
        message(FATAL_ERROR "${entry}: ${path_line}, expected Path=${EXPECTED_DATA_DIR}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb -f ${debs} Section Depends Recommends
                OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
message("${fields}")
foreach(recommended xchm xdg-utils)
    if(NOT fields MATCHES "Recommends: [^\n]*${recommended}")
        message(FATAL_ERROR "the package does not recommend ${recommended}")
    endif()
endforeach()
# dpkg-shlibdeps must have found the Qt libraries the game links.
if(NOT fields MATCHES "Depends: [^\n]*libqt6widgets6")
    message(FATAL_ERROR "the package does not depend on the Qt 6 libraries")
endif()

# Every program of the package runs from the unpacked tree; the game itself finds its help
# file, manual and report template when started as its desktop entry starts it.
execute_process(COMMAND "${WORK_DIR}/root/usr/games/vorlik-sudoku-cli" generate --seed 1
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "^[1-9.]+\n$")
    message(FATAL_ERROR "the installed vorlik-sudoku-cli failed (${result}): ${out}${err}")
endif()
# The booklet printer also loads the template beside its executable, through the link in games/.
file(WRITE "${WORK_DIR}/puzzle.txt" "${out}")
execute_process(COMMAND "${WORK_DIR}/root/usr/games/vorlik-sudoku-print" -o "${WORK_DIR}/heft.pdf"
                INPUT_FILE "${WORK_DIR}/puzzle.txt"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK_DIR}/heft.pdf")
    message(FATAL_ERROR "the installed vorlik-sudoku-print failed (${result}): ${out}${err}")
endif()
execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/check_installed_game.sh"
                        "${WORK_DIR}/root" "${WORK_DIR}/run"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game does not find its files")
endif()
