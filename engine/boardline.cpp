/*
 * Turns text from the command line or a stream into boards and levels, and words the complaint
 * when a board line is malformed. ReadLineHead consumes a line byte by byte, keeping a bounded
 * start but counting the whole length; the longer ReadBoardLine takes both, so it can report the
 * true length of a line it never held in full. The shorter overload serves lines that are
 * completely in memory.
 */
#include "engine/boardline.h"

#include <algorithm>

namespace vorlik {

namespace {

// A byte as a message shows it: printable ASCII as itself, anything else as \xNN.
std::string shown(char ch)
{
    // Where char is signed, a byte such as 0xE9 would be negative and could not index kHex;
    // unsigned, it gives 14 and 9, hence \xE9.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("'") + ch + "'";
    constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

} // namespace

std::optional<std::string> ReadBoardLine(std::string_view line, TCaptionAr& board)
{
    return ReadBoardLine(line, line.size(), board);
}

std::optional<std::string> ReadBoardLine(
    std::string_view line, std::uint64_t length, TCaptionAr& board)
{
    for (std::size_t p = 0; p < line.size(); ++p) {
        const char ch = line[p];
        if ((ch < '0' || ch > '9') && ch != '.' && ch != 'X') {
            return "character " + std::to_string(p + 1) + " is " + shown(ch)
                + "; allowed are 1-9, '.', '0' and 'X'";
        }
    }
    // The size is tested besides the length because the loop below reads 81 characters of line.
    // The board is written only after this point, so a refused line leaves it unchanged.
    if (length != 81 || line.size() != 81) {
        return "expected 81 characters (1-9, '.', '0' or 'X'), got " + std::to_string(length);
    }
    for (std::size_t p = 0; p < 81; ++p) {
        const char ch = line[p];
        board.at(p) = (ch == '.' || ch == '0') ? '\0' : ch;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ReadLineHead(std::streambuf& in, std::string& head, std::size_t keep)
{
    using Traits = std::streambuf::traits_type;
    head.clear();
    std::uint64_t length = 0;
    bool anything = false;
    bool lastWasReturn = false;
    for (;;) {
        const auto c = in.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            if (!anything)
                return std::nullopt;
            break;
        }
        // Set before the line end is looked at, so a blank line returns length 0 while only a true
        // end of input returns nothing.
        anything = true;
        const char ch = Traits::to_char_type(c);
        if (ch == '\n')
            break;
        if (head.size() < keep)
            head.push_back(ch);
        lastWasReturn = ch == '\r';
        ++length;
    }
    if (lastWasReturn) {
        --length;
        // The '\r' is in head only if keep had room for it. For 81 characters plus '\r', keep 100
        // leaves 82 in head and one is dropped; keep 81 never stored it.
        if (head.size() > length)
            head.pop_back();
    }
    return length;
}

std::optional<int> ParseLevel(std::string_view text)
{
    for (std::size_t index = 0; index < kLevelNames.size(); ++index) {
        const std::string_view name = kLevelNames[index];
        // On a command line "sehr-schwer" needs no quotes; it stands for "sehr schwer".
        std::string hyphenated(name);
        std::replace(hyphenated.begin(), hyphenated.end(), ' ', '-');
        if (text == name || text == hyphenated || text == std::to_string(index))
            return static_cast<int>(index);
    }
    return std::nullopt;
}

} // namespace vorlik
