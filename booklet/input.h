#pragma once
// The boards of a booklet, read from standard input or files in the line format of the
// command-line tool: one board per line of 81 characters, row by row ('1'-'9' a digit, '.', '0'
// or 'X' an empty cell), a trailing '\r' ignored. A line may carry the puzzle's level after a
// tab, as `vorlik-sudoku-cli generate --with-level` writes it: `<81 characters>\t<level>`, the
// level in any spelling --level takes. The 81 characters go through the engine's ReadBoardLine,
// so the booklet accepts exactly the boards `vorlik-sudoku-cli solve` accepts.
// Knows nothing of Qt.

#include "engine/sudoku_engine.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace vorlik::booklet {

// A booklet holds at most this many puzzles (twice as many pages with solutions).
inline constexpr std::size_t kMaxBoards = 10000;
// A line longer than this is refused without being kept; a board line has 81 characters.
inline constexpr std::size_t kMaxLineBytes = 1024;
// Bad lines reported one by one; any further ones are only counted.
inline constexpr std::size_t kMaxReportedProblems = 10;

struct InputBoard
{
    TCaptionAr captions {};
    std::string level; // the game's name of the level after the tab; empty when none
    std::size_t source = 0; // index into BoardList::sources
    long line = 0; // 1-based within its source
};

struct BoardList
{
    // Names of the inputs as messages show them: empty for standard input.
    std::vector<std::string> sources;
    std::vector<InputBoard> boards;
    // One line each, "[SOURCE: ]line N: what is wrong", at most kMaxReportedProblems of them.
    std::vector<std::string> problems;
    std::size_t problemCount = 0;
    // Reading stopped at the board limit: further lines and inputs are not read.
    bool stopped = false;

    // Where a board came from, as messages show it: "line 3" or "puzzles.txt: line 3".
    std::string Where(const InputBoard& board) const;
    bool Ok() const { return problemCount == 0; }
};

// Reads every line of `in` as a board and appends it to `list` under the source name `source`
// (empty = standard input). A bad line is recorded in list.problems and reading goes on, so
// that one run names every bad line. A line beyond the kMaxBoards-th one is a problem that
// ends the reading (list.stopped), so an endless stream ends too. Memory stays bounded
// whatever the input: a line is kept only up to kMaxLineBytes.
void ReadBoards(std::istream& in, const std::string& source, BoardList& list);

} // namespace vorlik::booklet
