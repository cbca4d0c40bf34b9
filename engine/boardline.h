#pragma once
// The line format of the command-line tools: one board per line of 81 characters, row by row;
// '1'-'9' a digit, '.', '0' or 'X' an empty cell. `generate` writes it, `solve`, `check` and the
// booklet printer read it. Also the tools' names of the difficulty levels.

#include "engine/sudoku_engine.h"

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace vorlik {

// Checks one input line (without its line end); on success fills `board` with the captions
// ('\0' = empty) and returns nothing, otherwise returns what is wrong in one short phrase. A stray
// character is named before a wrong length, so a line with a multi-byte character is not reported
// as too long.
std::optional<std::string> ReadBoardLine(std::string_view line, TCaptionAr& board);
// The same for a line of `length` characters of which only the first ones, `head`, were kept
// (a reader keeps no more than a board line can hold): a stray character is looked for in
// `head`, the length is `length`.
std::optional<std::string> ReadBoardLine(
    std::string_view head, std::uint64_t length, TCaptionAr& board);

// Reads one line of `in` up to its '\n' (which is not kept) and returns its length, or nothing
// at the end of the input; text after the last '\n' is a line of its own when it holds
// anything. Only the first `keep` bytes are kept, in `head`, so a huge line costs no memory. A
// '\r' that ends the line (a file written on Windows) counts neither in `head` nor in the
// length.
std::optional<std::uint64_t> ReadLineHead(std::streambuf& in, std::string& head, std::size_t keep);

// A difficulty as the command-line tools take it: leicht, mittel, schwer, sehr-schwer (or
// "sehr schwer") or the index 0..3; nothing for any other text.
std::optional<int> ParseLevel(std::string_view text);

} // namespace vorlik
