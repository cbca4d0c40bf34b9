/*
 * Turns text lines into puzzle boards and gathers complaints about the lines that fail, all in one
 * BoardList that successive ReadBoards calls can share. Each line taken from the stream ends as
 * exactly one board or one problem, and the sum of the two enforces the board limit across inputs.
 * Once list.stopped is set, a later call only adds its source name and reads nothing.
 */
#include "booklet/input.h"

#include "engine/boardline.h"

#include <optional>
#include <streambuf>
#include <string_view>

namespace vorlik::booklet {

namespace {

// The count goes on rising after the stored list is full, so problemCount, not problems.size(),
// tells how many problems there were.
void addProblem(BoardList& list, std::string text)
{
    ++list.problemCount;
    if (list.problems.size() < kMaxReportedProblems)
        list.problems.push_back(std::move(text));
}

std::string where(const std::string& source, long line)
{
    const std::string number = "line " + std::to_string(line);
    return source.empty() ? number : source + ": " + number;
}

// The game's name of a level written after the tab, or nothing for an unknown one.
std::optional<std::string> levelName(std::string_view text)
{
    const auto index = ParseLevel(text);
    if (!index)
        return std::nullopt;
    return std::string(kLevelNames[static_cast<std::size_t>(*index)]);
}

} // namespace

// The board has to come from this same list, since its source is an index into `sources`; at()
// throws when the index is out of range.
std::string BoardList::Where(const InputBoard& board) const
{
    return where(sources.at(board.source), board.line);
}

void ReadBoards(std::istream& in, const std::string& source, BoardList& list)
{
    const std::size_t sourceIndex = list.sources.size();
    list.sources.push_back(source);
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        return;
    std::string line;
    line.reserve(kMaxLineBytes);
    // The number advances over refused lines too, so messages name the true position in the
    // source.
    for (long number = 1; !list.stopped; ++number) {
        const std::optional<std::uint64_t> length = ReadLineHead(*buffer, line, kMaxLineBytes);
        if (!length)
            break;
        // Refused lines use up the limit as well: after 9,990 boards and 10 problems, the next
        // line stops the reading.
        if (list.boards.size() + list.problemCount >= kMaxBoards) {
            addProblem(list,
                where(source, number) + ": more than " + std::to_string(kMaxBoards)
                    + " lines; a booklet holds at most " + std::to_string(kMaxBoards)
                    + " boards, reading stopped here");
            list.stopped = true;
            break;
        }
        if (*length > kMaxLineBytes) {
            addProblem(list,
                where(source, number) + ": longer than " + std::to_string(kMaxLineBytes)
                    + " characters; a board line has 81");
            continue;
        }
        if (std::string_view(line).starts_with("\xEF\xBB\xBF")) {
            addProblem(list,
                where(source, number)
                    + ": starts with a byte-order mark (U+FEFF); save the boards as UTF-8 "
                      "without one");
            continue;
        }
        InputBoard board;
        std::string_view cells = line;
        // Only the first tab splits the line; a second one would become part of the level text.
        if (const auto tab = cells.find('\t'); tab != cells.npos) {
            const std::string_view text = cells.substr(tab + 1);
            cells = cells.substr(0, tab);
            const auto name = levelName(text);
            // An unknown level drops the whole line before its cells are looked at, so a line with
            // both faults yields only this message.
            if (!name) {
                addProblem(list,
                    where(source, number)
                        + ": unknown level after the tab (leicht, mittel, "
                          "schwer, sehr-schwer or 0..3)");
                continue;
            }
            board.level = *name;
        }
        if (const auto problem = ReadBoardLine(cells, board.captions)) {
            addProblem(list, where(source, number) + ": " + *problem);
            continue;
        }
        board.source = sourceIndex;
        board.line = number;
        list.boards.push_back(board);
    }
}

} // namespace vorlik::booklet
