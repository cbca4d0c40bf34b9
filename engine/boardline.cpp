#include "engine/boardline.h"

namespace vorlik {

namespace {

// A byte as a message shows it: printable ASCII as itself, anything else as \xNN.
std::string shown(char ch)
{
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
    if (length != 81 || line.size() != 81) {
        return "expected 81 characters (1-9, '.', '0' or 'X'), got " + std::to_string(length);
    }
    for (std::size_t p = 0; p < 81; ++p) {
        const char ch = line[p];
        board.at(p) = (ch == '.' || ch == '0') ? '\0' : ch;
    }
    return std::nullopt;
}

std::optional<int> ParseLevel(std::string_view text)
{
    if (text == "leicht" || text == "0")
        return 0;
    if (text == "mittel" || text == "1")
        return 1;
    if (text == "schwer" || text == "2")
        return 2;
    if (text == "sehr-schwer" || text == "sehr schwer" || text == "3")
        return 3;
    return std::nullopt;
}

} // namespace vorlik
