#include "booklet/input.h"

#include "engine/boardline.h"

#include <streambuf>

namespace vorlik::booklet {

namespace {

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

} // namespace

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
    for (long number = 1;; ++number) {
        const std::optional<std::uint64_t> length = ReadLineHead(*buffer, line, kMaxLineBytes);
        if (!length)
            break;
        if (*length > kMaxLineBytes) {
            addProblem(list,
                where(source, number) + ": longer than " + std::to_string(kMaxLineBytes)
                    + " characters; a board line has 81");
            continue;
        }
        InputBoard board;
        if (const auto problem = ReadBoardLine(line, board.captions)) {
            addProblem(list, where(source, number) + ": " + *problem);
            continue;
        }
        if (list.boards.size() >= kMaxBoards) {
            addProblem(list,
                where(source, number) + ": more than " + std::to_string(kMaxBoards)
                    + " boards; a booklet holds at most that many");
            continue;
        }
        board.source = sourceIndex;
        board.line = number;
        list.boards.push_back(board);
    }
}

} // namespace vorlik::booklet
