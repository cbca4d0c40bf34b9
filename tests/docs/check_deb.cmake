# Builds the Debian package from a configured and built tree and checks what it holds:
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<dir> -DEXPECTED=<path;...> -P check_deb.cmake
# EXPECTED lists paths as dpkg-deb -c shows them, without the leading "./"; a symbolic link is
# written "<link> -> <target>".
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

# The desktop entry must start the game in the installed data folder, not in a build path.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${debs} OUTPUT_FILE "${WORK_DIR}/data.tar"
                COMMAND_ERROR_IS_FATAL ANY)
file(ARCHIVE_EXTRACT INPUT "${WORK_DIR}/data.tar" DESTINATION "${WORK_DIR}/root"
     PATTERNS "*.desktop")
file(GLOB entries "${WORK_DIR}/root/usr/share/applications/*.desktop")
if(NOT entries)
    message(FATAL_ERROR "no desktop entry in the package")
endif()
foreach(entry IN LISTS entries)
    file(STRINGS "${entry}" path_line REGEX "^Path=")
    if(NOT path_line STREQUAL "Path=/usr/share/vorlik-sudoku")
        message(FATAL_ERROR "${entry}: ${path_line}, expected Path=/usr/share/vorlik-sudoku")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb -f ${debs} Depends Recommends OUTPUT_VARIABLE fields
                COMMAND_ERROR_IS_FATAL ANY)
message("${fields}")
if(NOT fields MATCHES "Recommends: [^\n]*xchm")
    message(FATAL_ERROR "the package does not recommend xchm")
endif()
# With the game inside, dpkg-shlibdeps must have found the Qt libraries it links.
string(FIND "${listing}" " ./usr/libexec/vorlik-sudoku/vorlik-sudoku\n" has_game)
if(NOT has_game EQUAL -1 AND NOT fields MATCHES "Depends: [^\n]*libqt6widgets6")
    message(FATAL_ERROR "the package does not depend on the Qt 6 libraries")
endif()
