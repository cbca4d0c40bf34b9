# Installing the game like a desktop program, and a Debian package of it through CPack.
#
# The folders and the list of programs (VORLIK_PROGRAMS) are those of cmake/GameDirs.cmake: the
# programs in lib/games/vorlik-sudoku with a link each in games/, the help file and the manual
# in share/games/vorlik-sudoku. The docs and data folders install their own files; this file
# adds the programs with their manual pages, the report template, the help viewer's entry, and
# the package's copyright and changelog.

foreach(program IN LISTS VORLIK_PROGRAMS)
    install(TARGETS ${program} RUNTIME DESTINATION ${VORLIK_INSTALL_PROGRAM_DIR})
    file(RELATIVE_PATH link_target /prefix/${VORLIK_INSTALL_GAMES_DIR}
         /prefix/${VORLIK_INSTALL_PROGRAM_DIR}/${program})
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VORLIK_INSTALL_GAMES_DIR}/${program}\")
        message(STATUS \"Installing: \${link} -> ${link_target}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VORLIK_INSTALL_GAMES_DIR}\")
        file(CREATE_LINK \"${link_target}\" \"\${link}\" SYMBOLIC)
        # A stripped install (CPack) also drops the compiler's notes, as Debian's own tools do.
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                    --remove-section=.note --strip-unneeded
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VORLIK_INSTALL_PROGRAM_DIR}/${program}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()
    ")
endforeach()

# The print part copies its template into the build's bin folder beside the executable.
install(FILES ${PROJECT_BINARY_DIR}/bin/Sudoku.lrf DESTINATION ${VORLIK_INSTALL_PROGRAM_DIR})

# The help viewer's private desktop entry, beside the executable (help/).
install(DIRECTORY ${VORLIK_HELP_XDG_DIR} DESTINATION ${VORLIK_INSTALL_PROGRAM_DIR})

# --- Manual pages, copyright, changelog ---------------------------------------------------------
# Debian keeps manual pages and the changelog compressed with gzip -9n (no name, no time stamp),
# so the package is the same from one build to the next.
find_program(VORLIK_GZIP gzip REQUIRED)
set(package_doc_build_dir ${PROJECT_BINARY_DIR}/package)
set(man_outputs)
foreach(program IN LISTS VORLIK_PROGRAMS)
    foreach(lang en de)
        if(lang STREQUAL "en")
            set(source ${PROJECT_SOURCE_DIR}/docs/man/${program}.6)
            set(man_subdir man6)
        else()
            set(source ${PROJECT_SOURCE_DIR}/docs/man/${program}.${lang}.6)
            set(man_subdir ${lang}/man6)
        endif()
        set(output ${package_doc_build_dir}/man/${man_subdir}/${program}.6.gz)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${package_doc_build_dir}/man/${man_subdir}
            COMMAND ${CMAKE_COMMAND} -E copy ${source}
                    ${package_doc_build_dir}/man/${man_subdir}/${program}.6
            COMMAND ${VORLIK_GZIP} -9nf ${package_doc_build_dir}/man/${man_subdir}/${program}.6
            DEPENDS ${source}
            COMMENT "Compressing the manual page ${man_subdir}/${program}.6"
            VERBATIM)
        list(APPEND man_outputs ${output})
        install(FILES ${output} DESTINATION ${VORLIK_INSTALL_MAN_DIR}/${man_subdir})
    endforeach()
endforeach()

# The package is native (no Debian revision), so its changelog is changelog.gz.
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in
               ${package_doc_build_dir}/changelog @ONLY)
add_custom_command(
    OUTPUT ${package_doc_build_dir}/changelog.gz
    COMMAND ${VORLIK_GZIP} -9nkf ${package_doc_build_dir}/changelog
    DEPENDS ${package_doc_build_dir}/changelog
    COMMENT "Compressing the package's changelog"
    VERBATIM)
add_custom_target(vorlik-package-docs ALL DEPENDS ${man_outputs}
                                                  ${package_doc_build_dir}/changelog.gz)
install(FILES ${package_doc_build_dir}/changelog.gz DESTINATION ${VORLIK_INSTALL_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${VORLIK_INSTALL_DOC_DIR})

# --- Debian package -----------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlik-sudoku)
set(CPACK_PACKAGE_VENDOR "VORLIK Spiele")
set(CPACK_PACKAGE_CONTACT "VORLIK Spiele <${VORLIK_EMAIL_ADDRESS}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku game with a German user interface")
# The summary above is the package's synopsis; this is the text below it (lines under 80
# columns, as Debian's tools read them on a terminal).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "VORLIK Sudoku generates classic 9x9 puzzles at four levels, each with\n"
    "exactly one solution and solvable by logic alone. The player fills cells\n"
    "with the mouse, using candidate marks; the game checks the board, solves\n"
    "it, restarts the puzzle, takes a puzzle of the player's own and prints the\n"
    "board. The command-line tool vorlik-sudoku-cli generates, solves and checks\n"
    "puzzles in the common 81-character line format; vorlik-sudoku-print prints\n"
    "them as a PDF booklet. Help file and manual in German.")
# Section games: the programs are reached through /usr/games, their data lies in
# /usr/share/games and /usr/lib/games.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VORLIK_WEB_ADDRESS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)
# Install into the staging folder through DESTDIR, so CMAKE_INSTALL_PREFIX is /usr while the
# install rules run: the desktop entry written then must name /usr/share/games/vorlik-sudoku.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# dpkg-shlibdeps finds the Qt libraries the executables link; the window-system plugin is
# loaded at run time and has to be named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# xchm shows the help file; the manual, the web address and the mail address go through
# xdg-open, without which "Handbuch" has nothing to start.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pdf-viewer")
include(CPack)
