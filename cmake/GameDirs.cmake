# Where an installed game keeps its files, the layout Debian gives games (section games):
#
#   <prefix>/games/                       what the player starts: a relative symbolic link per
#                                         program (VORLIK_PROGRAMS, below)
#   <prefix>/lib/games/vorlik-sudoku/     the executables, the report template Sudoku.lrf beside
#                                         them (the print command looks for it beside the
#                                         executable it resolves through /proc/self/exe) and the
#                                         help viewer's private desktop entry under xdg/
#   <prefix>/share/games/vorlik-sudoku/   the help file and the manual; the desktop entry starts
#                                         the game in this folder, where it looks for both
#   <prefix>/share/applications, metainfo, icons/hicolor, man/man6, man/de/man6, doc/vorlik-sudoku
#
# The docs and data folders install into these; Packaging.cmake installs the programs.
include(GNUInstallDirs)

set(VORLIK_INSTALL_GAMES_DIR games)
# Not CMAKE_INSTALL_LIBDIR: Debian's multiarch lib/<triplet> is for libraries, not for a game.
set(VORLIK_INSTALL_PROGRAM_DIR lib/games/vorlik-sudoku)
set(VORLIK_INSTALL_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/games/vorlik-sudoku)
set(VORLIK_INSTALL_MAN_DIR ${CMAKE_INSTALL_MANDIR})
set(VORLIK_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vorlik-sudoku)

# Every program the package carries. Each one needs the manual pages docs/man/<program>.6
# (English) and docs/man/<program>.de.6 (German); adding a program here installs it beside the
# game, links it into games/, and installs and checks its pages (Packaging.cmake, tests/docs).
set(VORLIK_PROGRAMS vorlik-sudoku vorlik-sudoku-cli vorlik-sudoku-print vorlik-raetselheft)
