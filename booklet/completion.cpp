/*
 * Decides whether a Sudoku board can be completed in just one way and, if so, hands back the full
 * grid. CompleteBoard takes a board through stages, each of which can settle the answer: a clash
 * check on the givens, the engine's singles, then the recursive Counter on the cells still open.
 * The singles leave their result in the engine's DoneAr, so the engine is shared state and the
 * grid has to be copied out before another board is solved with it. FindClash stands apart from
 * these stages and only words the first clash it meets.
 */
#include "booklet/completion.h"

#include <algorithm>
#include <bit>

namespace vorlik::booklet {

namespace {

// A 0 in `givens` is an open cell and accepts whatever the grid holds there.
bool keepsGivens(const TDoneAr& grid, const TDoneAr& givens)
{
    for (std::size_t p = 0; p < 81; ++p) {
        if (givens.at(p) != 0 && grid.at(p) != givens.at(p))
            return false;
    }
    return true;
}

bool completeAndClean(const TDoneAr& grid)
{
    // Both tests are needed: a half-filled board can be free of clashes, and a full one can still
    // hold a digit twice in a row.
    const CheckResult check = TSudokuEngine::CheckBoard(grid);
    return !check.NichtKomplett && check.AnzahlFehler == 0;
}

// Counts the completions of `grid` up to two, keeping the first one found.
class Counter
{
public:
    Counter(const TSudokuEngine& engine, std::int64_t limit)
        : m_engine(engine)
        , m_limit(limit)
    { }

    std::int64_t Steps() const { return m_steps; }

    int found = 0;
    bool exhausted = false;
    TDoneAr first {};

    // Works in place on the caller's grid and sets the cell it tried back to 0 before returning,
    // so the grid comes back unchanged even when the search is cut short.
    void Search(TDoneAr& grid)
    {
        if (found >= 2 || exhausted)
            return;
        // The call that goes over the limit is counted too, so Steps() can end at m_limit + 1;
        // CompleteBoard caps it before charging the budget.
        if (++m_steps > m_limit) {
            exhausted = true;
            return;
        }
        // The open cell with the fewest candidates; none open means a full grid, which the
        // candidates kept free of clashes.
        int bestI = 0;
        int bestJ = 0;
        std::uint16_t bestMask = 0;
        // One more than the nine candidates a cell can have, so the first open cell always becomes
        // the best so far.
        int bestCount = 10;
        for (int I = 1; I <= 9 && bestCount > 0; ++I) {
            for (int J = 1; J <= 9; ++J) {
                if (grid[I][J] != 0)
                    continue;
                const std::uint16_t mask = m_engine.CheckPossible(I, J, grid);
                const int count = std::popcount(mask);
                if (count < bestCount) {
                    bestI = I;
                    bestJ = J;
                    bestMask = mask;
                    bestCount = count;
                    // A cell without candidates ends both scan loops. The digit loop below then
                    // finds nothing to try and this branch is given up.
                    if (count == 0)
                        break;
                }
            }
        }
        if (bestI == 0) {
            if (++found == 1)
                first = grid;
            return;
        }
        for (int k = 1; k <= 9 && found < 2 && !exhausted; ++k) {
            // Bit k of the mask stands for digit k: with bits 2 and 5 set, the loop tries 2 and
            // then 5.
            if ((bestMask & (1u << k)) == 0)
                continue;
            grid[bestI][bestJ] = static_cast<std::uint8_t>(k);
            Search(grid);
        }
        grid[bestI][bestJ] = 0;
    }

private:
    const TSudokuEngine& m_engine;
    std::int64_t m_limit;
    std::int64_t m_steps = 0;
};

} // namespace

CompletionResult CompleteBoard(TSudokuEngine& engine, const TCaptionAr& board)
{
    std::int64_t budget = kMaxSearchSteps;
    return CompleteBoard(engine, board, budget);
}

std::optional<std::string> FindClash(const TCaptionAr& board)
{
    const TDoneAr digits = DigitsOfCaptions(board);
    const auto twice
        = [&](const char* unit, int number, auto cellAt) -> std::optional<std::string> {
        std::uint16_t seen = 0;
        for (int k = 0; k < 9; ++k) {
            const int d = cellAt(k);
            if (d == 0)
                continue;
            if (seen & (1u << d))
                return "two " + std::to_string(d) + "s in " + unit + " " + std::to_string(number);
            seen = static_cast<std::uint16_t>(seen | (1u << d));
        }
        return std::nullopt;
    };
    for (int n = 1; n <= 9; ++n) {
        if (auto found = twice("row", n, [&](int k) { return int(digits[n][k + 1]); }))
            return found;
        if (auto found = twice("column", n, [&](int k) { return int(digits[k + 1][n]); }))
            return found;
        // Blocks are numbered left to right, then down. For n = 5 and k = 5 the row is 3 + 1 + 1 =
        // 5 and the column 3 + 2 + 1 = 6.
        if (auto found = twice("block", n, [&](int k) {
                return int(digits[(n - 1) / 3 * 3 + k / 3 + 1][(n - 1) % 3 * 3 + k % 3 + 1]);
            }))
            return found;
    }
    return std::nullopt;
}

CompletionResult CompleteBoard(TSudokuEngine& engine, const TCaptionAr& board, std::int64_t& budget)
{
    const TDoneAr givens = DigitsOfCaptions(board);
    if (TSudokuEngine::CheckBoard(givens).AnzahlFehler != 0)
        return { Completion::None, {} };

    const SolveResult singles = engine.Aufloesen(board);
    if (!singles.consistent)
        return { Completion::None, {} };
    // The singles write nothing but forced digits, into the engine's grid.
    TDoneAr grid = engine.DoneAr;
    if (completeAndClean(grid) && keepsGivens(grid, givens))
        return { Completion::Unique, grid };

    // With a spent budget the limit is 0, so the first Search call already exceeds it and the
    // board ends as Undecided.
    Counter counter(engine, std::min(kMaxSearchSteps, std::max<std::int64_t>(budget, 0)));
    counter.Search(grid);
    budget -= std::min(counter.Steps(), budget);
    if (counter.found >= 2)
        return { Completion::Several, {} };
    // Tested before found == 0, because a search cut short may have missed completions: neither
    // none nor one found so far proves anything.
    if (counter.exhausted)
        return { Completion::Undecided, {} };
    if (counter.found == 0)
        return { Completion::None, {} };
    // Checked once more as a whole, so a fault in the search can never print a wrong grid.
    if (!completeAndClean(counter.first) || !keepsGivens(counter.first, givens))
        return { Completion::Undecided, {} };
    return { Completion::Unique, counter.first };
}

const char* Describe(Completion kind)
{
    switch (kind) {
    case Completion::Unique:
        return "has exactly one completion";
    case Completion::None:
        return "has no completion (its digits clash or leave some cell without a digit)";
    case Completion::Several:
        return "has more than one completion, so its solution page would be a guess";
    case Completion::Undecided:
        return "could not be decided within the search limit";
    }
    return "";
}

} // namespace vorlik::booklet
