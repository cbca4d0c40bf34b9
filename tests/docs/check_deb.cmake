# Checks what the game installs and that the installed game finds its files, in one of two ways:
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DWORK_DIR=<dir> -P check_deb.cmake
#       installs the built tree with prefix /usr into <dir>/root, as the Debian package does;
#   cmake -DDEB=<file.deb> -DSOURCE_DIR=<source> -DWORK_DIR=<dir> -P check_deb.cmake
#       unpacks the package made by dpkg-buildpackage (scripts/debian-build.sh) into <dir>/root
#       and also checks its copyright file, changelog and dependencies.
# Every file the game needs must be there, the desktop entry must start the game in the
# installed data folder, the command-line programs must run from the tree, and the game itself
# must find its help file, manual and report template (check_installed_game.sh, on Xvfb).
cmake_minimum_required(VERSION 3.25)
set(CMAKE_INSTALL_LIBDIR lib)
include(${SOURCE_DIR}/cmake/GameDirs.cmake)

set(data_dir ${VORLIK_INSTALL_DATA_SUBDIR})
set(expected
    usr/${data_dir}/sudoku.chm
    usr/${data_dir}/handbuch.pdf
    usr/share/applications/example.vorlik.Sudoku.desktop
    usr/share/applications/example.vorlik.Sudoku.Raetselheft.desktop
    usr/share/metainfo/example.vorlik.Sudoku.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/vorlik-sudoku.svg
    usr/${VORLIK_INSTALL_PROGRAM_DIR}/Sudoku.lrf
    usr/${VORLIK_INSTALL_PROGRAM_DIR}/xdg/applications/vorlik-sudoku-help-pages.desktop)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/vorlik-sudoku.png)
endforeach()
foreach(program IN LISTS VORLIK_PROGRAMS)
    file(RELATIVE_PATH link_target /usr/${VORLIK_INSTALL_GAMES_DIR}
         /usr/${VORLIK_INSTALL_PROGRAM_DIR}/${program})
    list(APPEND expected
         usr/${VORLIK_INSTALL_PROGRAM_DIR}/${program}
         "usr/${VORLIK_INSTALL_GAMES_DIR}/${program} -> ${link_target}"
         usr/share/man/man6/${program}.6.gz
         usr/share/man/de/man6/${program}.6.gz)
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(root "${WORK_DIR}/root")
if(DEB)
    # Debian's tools add the copyright file and one changelog, the package's own.
    list(APPEND expected usr/share/doc/vorlik-sudoku/copyright
                         usr/share/doc/vorlik-sudoku/changelog.gz)
    execute_process(COMMAND dpkg-deb -x ${DEB} "${root}" COMMAND_ERROR_IS_FATAL ANY)
else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
                            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install failed:\n${out}${err}")
    endif()
endif()

# The tree as "path" or "link -> target", the way dpkg-deb -c shows it.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
set(listing)
foreach(path IN LISTS files)
    if(IS_SYMLINK "${root}/${path}")
        file(READ_SYMLINK "${root}/${path}" target)
        list(APPEND listing "${path} -> ${target}")
    else()
        list(APPEND listing "${path}")
    endif()
endforeach()
list(SORT listing)
string(REPLACE ";" "\n" shown "${listing}")
message("${shown}")
set(missing ${expected})
list(REMOVE_ITEM missing ${listing})
if(missing)
    message(FATAL_ERROR "missing from the installed tree: ${missing}")
endif()
# Nothing more either: a stray file (a second changelog, a build left-over) is a fault too.
set(extra ${listing})
list(REMOVE_ITEM extra ${expected})
if(extra)
    message(FATAL_ERROR "not expected in the installed tree: ${extra}")
endif()

# The desktop entry must start the game in the installed data folder, not in a build path.
file(STRINGS "${root}/usr/share/applications/example.vorlik.Sudoku.desktop" path_line
     REGEX "^Path=")
if(NOT path_line STREQUAL "Path=/usr/${data_dir}")
    message(FATAL_ERROR "desktop entry: ${path_line}, expected Path=/usr/${data_dir}")
endif()

# The booklet window starts from its own entry and from the action of the game's entry.
foreach(entry example.vorlik.Sudoku example.vorlik.Sudoku.Raetselheft)
    file(STRINGS "${root}/usr/share/applications/${entry}.desktop" exec_lines
         REGEX "^Exec=.*raetselheft")
    if(NOT exec_lines STREQUAL "Exec=/usr/games/vorlik-raetselheft")
        message(FATAL_ERROR "${entry}.desktop: '${exec_lines}', expected "
                            "Exec=/usr/games/vorlik-raetselheft")
    endif()
endforeach()

if(DEB)
    execute_process(COMMAND dpkg-deb -f ${DEB} Section Installed-Size Depends Recommends
                    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    message("${fields}")
    foreach(field "Section: games" "Depends: [^\n]*libqt6widgets6" "Depends: [^\n]*qt6-wayland"
                  "Depends: [^\n]*qt6-translations-l10n" "Recommends: [^\n]*xchm"
                  "Recommends: [^\n]*xdg-utils")
        if(NOT fields MATCHES "${field}")
            message(FATAL_ERROR "the package's control fields lack ${field}")
        endif()
    endforeach()
    # The size apt announces is what the files take, in KiB rounded up per file, plus one for
    # each folder and link: not the build's leftovers nor a file system's blocks.
    set(kib 0)
    foreach(path IN LISTS files)
        if(NOT IS_SYMLINK "${root}/${path}")
            file(SIZE "${root}/${path}" bytes)
            math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    string(REGEX MATCH "Installed-Size: ([0-9]+)" _ "${fields}")
    set(declared ${CMAKE_MATCH_1})
    # dpkg counts one KiB more for every folder and link.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
    list(LENGTH entries count)
    math(EXPR limit "${kib} + ${count}")
    if(NOT declared OR declared LESS kib OR declared GREATER limit)
        message(FATAL_ERROR "Installed-Size: ${declared} KiB, but the files take ${kib} KiB")
    endif()
    message("Installed-Size: ${declared} KiB for ${kib} KiB of files")
endif()

# Every program runs from the tree; the game itself finds its help file, manual and report
# template when started as its desktop entry starts it.
execute_process(COMMAND "${root}/usr/games/vorlik-sudoku-cli" generate --seed 1
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "^[1-9.]+\n$")
    message(FATAL_ERROR "the installed vorlik-sudoku-cli failed (${result}): ${out}${err}")
endif()
# The booklet printer also loads the template beside its executable, through the link in games/.
file(WRITE "${WORK_DIR}/puzzle.txt" "${out}")
execute_process(COMMAND "${root}/usr/games/vorlik-sudoku-print" -o "${WORK_DIR}/heft.pdf"
                INPUT_FILE "${WORK_DIR}/puzzle.txt"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK_DIR}/heft.pdf")
    message(FATAL_ERROR "the installed vorlik-sudoku-print failed (${result}): ${out}${err}")
endif()
execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/check_installed_game.sh" "${root}"
                        "${WORK_DIR}/run"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game does not find its files")
endif()
