# Installing the game like a desktop program, and a Debian package of it through CPack.
#
#   <prefix>/libexec/vorlik-sudoku/   the executable and its report template Sudoku.lrf, side by
#                                     side: the print command looks for the template beside the
#                                     executable it resolves through /proc/self/exe; and xdg/,
#                                     the help viewer's private desktop entry
#   <prefix>/bin/vorlik-sudoku        a relative symbolic link to that executable
#   <prefix>/share/vorlik-sudoku/     the help file and the manual (docs/)
#   <prefix>/share/applications, metainfo, icons/hicolor   (data/)
#
# The docs and data folders install their own files; this file adds the game's executable, its
# template and the help viewer's entry.
include(GNUInstallDirs)

set(VORLIK_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vorlik-sudoku)

install(TARGETS vorlik-sudoku RUNTIME DESTINATION ${VORLIK_INSTALL_PROGRAM_DIR})
file(RELATIVE_PATH program_from_bindir /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${VORLIK_INSTALL_PROGRAM_DIR}/vorlik-sudoku)
install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vorlik-sudoku\")
    message(STATUS \"Installing: \${link} -> ${program_from_bindir}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"${program_from_bindir}\" \"\${link}\" SYMBOLIC)
")

# The print part copies its template into the build's bin folder beside the executable.
install(FILES ${PROJECT_BINARY_DIR}/bin/Sudoku.lrf DESTINATION ${VORLIK_INSTALL_PROGRAM_DIR})

# The help viewer's private desktop entry, beside the executable (help/).
install(DIRECTORY ${VORLIK_HELP_XDG_DIR} DESTINATION ${VORLIK_INSTALL_PROGRAM_DIR})

# --- Debian package -----------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlik-sudoku)
set(CPACK_PACKAGE_VENDOR "VORLIK Spiele")
set(CPACK_PACKAGE_CONTACT "VORLIK Spiele <${VORLIK_EMAIL_ADDRESS}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku game with a German user interface")
# The summary above is the package's synopsis; this is the text below it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "VORLIK Sudoku generates classic 9x9 puzzles at four levels, each with exactly one\n"
    "solution and solvable by logic alone. The player fills cells with the mouse, using\n"
    "candidate marks; the game checks the board, solves it, restarts the puzzle, takes a\n"
    "puzzle of the player's own and prints the board. Help file and manual in German.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VORLIK_WEB_ADDRESS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)
# Install into the staging folder through DESTDIR, so CMAKE_INSTALL_PREFIX is /usr while the
# install rules run: the desktop entry written then must name /usr/share/vorlik-sudoku.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# dpkg-shlibdeps finds the Qt libraries the executable links; the window-system plugin is
# loaded at run time and has to be named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pdf-viewer")
include(CPack)
