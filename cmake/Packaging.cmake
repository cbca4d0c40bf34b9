# Installing the game like a desktop program; debian/ makes the Debian package of this install
# (dpkg-buildpackage, see the README), adding the copyright file and the changelog.
#
# The folders and the list of programs (VORLIK_PROGRAMS) are those of cmake/GameDirs.cmake: the
# programs in lib/games/vorlik-sudoku with a link each in games/, the help file and the manual
# in share/games/vorlik-sudoku. The docs and data folders install their own files; this file
# adds the programs with their manual pages, the report template and the help viewer's entry.

# The links' folder, made with the install's folder permissions before the links go in.
install(DIRECTORY DESTINATION ${VORLIK_INSTALL_GAMES_DIR})
foreach(program IN LISTS VORLIK_PROGRAMS)
    install(TARGETS ${program} RUNTIME DESTINATION ${VORLIK_INSTALL_PROGRAM_DIR})
    file(RELATIVE_PATH link_target /prefix/${VORLIK_INSTALL_GAMES_DIR}
         /prefix/${VORLIK_INSTALL_PROGRAM_DIR}/${program})
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VORLIK_INSTALL_GAMES_DIR}/${program}\")
        message(STATUS \"Installing: \${link} -> ${link_target}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VORLIK_INSTALL_GAMES_DIR}\")
        file(CREATE_LINK \"${link_target}\" \"\${link}\" SYMBOLIC)
        # A stripped install (cmake --install --strip) also drops the compiler's notes, as
        # Debian's own tools do.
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

# --- Manual pages -------------------------------------------------------------------------------
# Debian keeps manual pages compressed with gzip -9n (no name, no time stamp), so the package is
# the same from one build to the next.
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

add_custom_target(vorlik-package-docs ALL DEPENDS ${man_outputs})
