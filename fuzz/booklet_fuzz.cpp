// libFuzzer target: the booklet printer's reading of its input (every line through the engine's
// board-line reader, a level after a tab), the check for clashing givens and the completion its
// solution pages need, on arbitrary bytes. Any input
// must end in a clean list of boards and problems, each problem one line, in bounded time.
//
// Built and run by scripts/fuzz.sh (fuzz/README.md).

#include "booklet/completion.h"
#include "booklet/input.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vorlik;
    using namespace vorlik::booklet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    BoardList list;
    ReadBoards(in, "input.txt", list);

    require(list.problems.size() <= kMaxReportedProblems);
    require(list.problems.size() <= list.problemCount);
    require(list.boards.size() <= kMaxBoards);
    for (const std::string& problem : list.problems) {
        require(!problem.empty() && problem.size() < 300);
        require(problem.find('\n') == std::string::npos);
        require(problem.rfind("input.txt: line ", 0) == 0);
    }
    // Every board holds only what a caption may be.
    for (const InputBoard& board : list.boards) {
        require(board.line >= 1 && board.source == 0);
        for (const char ch : board.captions.cells())
            require(ch == '\0' || ch == 'X' || (ch >= '1' && ch <= '9'));
        // A level after the tab is always one of the game's names.
        require(board.level.empty() || board.level == "leicht" || board.level == "mittel"
            || board.level == "schwer" || board.level == "sehr schwer");
    }
    // Reading stops at the limit: never more lines taken than a booklet holds, plus the one
    // that stopped it.
    require(list.boards.size() + list.problemCount <= kMaxBoards + 1);

    // The completion of the first few boards: a unique one is a full grid keeping the givens.
    // The budget is shared, as in a booklet, and never overdrawn. It is a twentieth of a
    // board's own limit: an undecided board spends the whole budget, which under the fuzzer's
    // instrumentation would take longer than its time limit per input, and the rules of the
    // budget are the same for any size.
    TSudokuEngine engine;
    std::int64_t budget = kMaxSearchSteps / 20;
    for (std::size_t i = 0; i < list.boards.size() && i < 3; ++i) {
        const TCaptionAr& captions = list.boards[i].captions;
        const auto clash = FindClash(captions);
        require(!clash || (clash->size() < 40 && clash->rfind("two ", 0) == 0));
        const CompletionResult result = CompleteBoard(engine, captions, budget);
        require(budget >= 0);
        if (clash)
            require(result.kind == Completion::None);
        if (result.kind != Completion::Unique)
            continue;
        const CheckResult check = TSudokuEngine::CheckBoard(result.grid);
        require(!check.NichtKomplett && check.AnzahlFehler == 0);
        for (std::size_t p = 0; p < 81; ++p) {
            const char ch = captions.at(p);
            if (ch >= '1' && ch <= '9')
                require(result.grid.at(p) == ch - '0');
        }
    }
    return 0;
}
