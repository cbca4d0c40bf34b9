// The solver rules and the two solvers. The rules are written cell by cell as the window and the
// tests speak of them; ShortSolve and BTSolve, which the generator calls thousands of times
// per puzzle, work on unit masks and give the same answers.

#include "engine/singles_pass.h"
#include "engine/sudoku_engine.h"
#include "engine/units.h"

#include <bit>

namespace vorlik {

using detail::Cells;
using units::kBlockUnit;
using units::kColumnUnit;
using units::kTables;

std::uint16_t TSudokuEngine::CheckPossible(int I, int J, const TDoneAr& XAr) const
{
    unsigned used = 0;
    for (int X = 1; X <= 9; ++X) {
        used |= units::digitBit(XAr[X][J]);
        used |= units::digitBit(XAr[I][X]);
    }
    const int P = blockOriginRow(I);
    const int Q = blockOriginColumn(J);
    for (int X = P; X <= P + 2; ++X) {
        for (int Y = Q; Y <= Q + 2; ++Y) {
            if (X != I && Y != J)
                used |= units::digitBit(XAr[X][Y]);
        }
    }
    // An empty cell adds bit 0, which the result leaves clear in any case.
    return static_cast<std::uint16_t>(~used & kAllCandidates);
}

bool TSudokuEngine::TestPot(std::uint16_t X)
{
    return units::isSingle(X) && (X & kAllCandidates) != 0;
}

bool TSudokuEngine::CheckConsistent(int I, int J, const TDoneAr& XAr) const
{
    const std::uint8_t d = XAr[I][J];
    if (d == 0)
        return true;
    const int P = blockOriginRow(I);
    const int Q = blockOriginColumn(J);
    for (int X = P; X <= P + 2; ++X) {
        for (int Y = Q; Y <= Q + 2; ++Y) {
            if ((X != I || Y != J) && XAr[X][Y] == d)
                return false;
        }
    }
    for (int X = 1; X <= 9; ++X) {
        if (X != I && XAr[X][J] == d)
            return false;
    }
    for (int Y = 1; Y <= 9; ++Y) {
        if (Y != J && XAr[I][Y] == d)
            return false;
    }
    return true;
}

bool TSudokuEngine::ExcludeHeuristic(int I, int J, const TDoneAr& XAr)
{
    const std::uint16_t W = WorkAr[I][J];
    const auto uniqueIn = [&](auto&& forOthers) {
        std::uint16_t U = 0;
        forOthers([&](int X, int Y) {
            if (XAr[X][Y] == 0)
                U = static_cast<std::uint16_t>(U | WorkAr[X][Y]);
        });
        return static_cast<std::uint16_t>((U ^ W) & W);
    };
    const int P = blockOriginRow(I);
    const int Q = blockOriginColumn(J);
    const std::uint16_t units[3] = {
        uniqueIn([&](auto visit) {
            for (int X = P; X <= P + 2; ++X)
                for (int Y = Q; Y <= Q + 2; ++Y)
                    if (X != I || Y != J)
                        visit(X, Y);
        }),
        uniqueIn([&](auto visit) {
            for (int X = 1; X <= 9; ++X)
                if (X != I)
                    visit(X, J);
        }),
        uniqueIn([&](auto visit) {
            for (int Y = 1; Y <= 9; ++Y)
                if (Y != J)
                    visit(I, Y);
        }),
    };
    for (const std::uint16_t T : units) {
        if (T > 0 && TestPot(T)) {
            WorkAr[I][J] = T;
            return true;
        }
    }
    return false;
}

bool TSudokuEngine::ShortSolve(TDoneAr CAr)
{
    WorkAr.fill(0);
    Cells& grid = CAr.cells();
    detail::GridIndex index = detail::indexGrid(grid);
    // A clash among the digits handed in shows only at the end of the first pass.
    bool clash = index.clash;
    for (;;) {
        Cells found = grid;
        const int count = detail::singlesPass(index, WorkAr.cells(), found);

        // The digits found join the grid only if no unit then holds a digit twice.
        detail::UnitMasks used = index.used;
        for (int k = 0; k < index.emptyCount && !clash; ++k) {
            const std::uint8_t p = index.empties[static_cast<std::size_t>(k)];
            if (found[p] == 0)
                continue;
            const std::uint16_t bit = units::digitBit(found[p]);
            std::uint16_t& row = used[kTables.row[p]];
            std::uint16_t& column = used[kColumnUnit + kTables.column[p]];
            std::uint16_t& block = used[kBlockUnit + kTables.block[p]];
            if ((row | column | block) & bit)
                clash = true;
            row |= bit;
            column |= bit;
            block |= bit;
        }
        if (clash)
            return false;
        if (count == 0)
            return index.emptyCount == 0;

        grid = found;
        index.used = used;
        int left = 0;
        for (int k = 0; k < index.emptyCount; ++k) {
            const std::uint8_t p = index.empties[static_cast<std::size_t>(k)];
            if (grid[p] == 0)
                index.empties[static_cast<std::size_t>(left++)] = p;
        }
        index.emptyCount = left;
    }
}

struct TSudokuEngine::TSearch
{
    // The cells that were empty when the search began, row-major. The search fills them in this
    // order, so a level's cell is the first one its path has not filled yet.
    std::array<std::uint8_t, 81> empties {};
    std::int32_t emptyCount = 0;
    // The digits of each unit on the current path.
    detail::UnitMasks used {};
    bool Ex2 = false;
    bool Exited = false;
    std::int32_t Cntx = 0;
};

namespace {
constexpr std::int32_t kMaxDepth = 55;
constexpr std::int32_t kStepLimit = 250000;
} // namespace

bool TSudokuEngine::BTSolve(TDoneAr& XXAr)
{
    // Taken before the first placement: XXAr may be DoneAr itself, which the search writes.
    const detail::GridIndex index = detail::indexGrid(XXAr.cells());
    TSearch search;
    search.empties = index.empties;
    search.emptyCount = index.emptyCount;
    search.used = index.used;
    BTSolveInt(search, 0, 0);
    return !search.Exited;
}

void TSudokuEngine::BTSolveInt(TSearch& XAr, std::int32_t Next, std::int32_t Count)
{
    ++Count;
    if (Next >= XAr.emptyCount) {
        // The scan passed a filled (9, 9): the grid is full.
        XAr.Ex2 = true;
        return;
    }
    const std::uint8_t p = XAr.empties[static_cast<std::size_t>(Next)];
    std::uint16_t& row = XAr.used[kTables.row[p]];
    std::uint16_t& column = XAr.used[kColumnUnit + kTables.column[p]];
    std::uint16_t& block = XAr.used[kBlockUnit + kTables.block[p]];
    auto X = static_cast<std::uint16_t>(~(row | column | block) & kAllCandidates);
    while (X != 0) {
        const std::uint8_t K = units::digitOf(X);
        X = static_cast<std::uint16_t>(X & (X - 1));
        if (XAr.Ex2)
            return;
        if (Count >= kMaxDepth) {
            // 54 digits placed on this path: the search counts as solved.
            XAr.Ex2 = true;
            continue;
        }
        if (XAr.Cntx > kStepLimit) {
            XAr.Exited = true;
            return;
        }
        ++XAr.Cntx;
        // Written at once and never taken back: the successful path overwrites the rest.
        DoneAr.at(p) = K;
        const std::uint16_t bit = units::digitBit(K);
        row |= bit;
        column |= bit;
        block |= bit;
        BTSolveInt(XAr, Next + 1, Count);
        const auto keep = static_cast<std::uint16_t>(~bit);
        row &= keep;
        column &= keep;
        block &= keep;
    }
}

} // namespace vorlik
