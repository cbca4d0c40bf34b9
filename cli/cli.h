#pragma once
// vorlik-sudoku-cli: the engine of the game on lines of 81 characters.
//
//   generate [--level LEVEL] [--seed N] [--count K]   puzzles, one per line ('.' = empty)
//   solve                                             the solve command on each input line
//   check                                             the check on each input line
//
// A board line holds 81 characters row by row: '1'-'9' a digit, '.', '0' or 'X' an empty cell;
// a trailing '\r' is ignored; of a longer line only the first 82 bytes are kept. Exit status: 0
// done, 1 some input line was rejected (the others are answered), 2 bad arguments (one line on the
// error stream, nothing on the output), 3 the input could not be read or the output not written
// (one line naming the reason; generation stops at the first failed write).

#include <iosfwd>
#include <string_view>
#include <vector>

namespace vorlik::cli {

int Run(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
    std::ostream& err);

} // namespace vorlik::cli
