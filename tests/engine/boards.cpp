/*
 * Converts between 81-character texts and grids, and solves Sudoku boards with slow, plain code
 * for tests to compare against. Grids are addressed in two ways: at(p) with p from 0 to 80 in row
 * order, and [I][J] with both indices from 1 to 9. Candidate sets are masks in which bit d stands
 * for digit d and bit 0 stays clear. Inside Reference, ShortSolve fills WorkAr from CheckPossible
 * before ExcludeHeuristic narrows it, while BTSolve leaves its digits in DoneAr.
 */
#include "tests/engine/boards.h"

#include <bit>
#include <stdexcept>

namespace vorlik::test {

TDoneAr board(std::string_view text)
{
    // Has to come before the loop, which reads text[0] to text[80] unchecked.
    if (text.size() != 81)
        throw std::invalid_argument("a board has 81 characters");
    TDoneAr grid;
    for (std::size_t p = 0; p < 81; ++p) {
        const char ch = text[p];
        // Anything outside '1' to '9' becomes an empty cell rather than an error.
        grid.at(p) = (ch >= '1' && ch <= '9') ? static_cast<std::uint8_t>(ch - '0') : 0;
    }
    return grid;
}

std::string text(const TDoneAr& grid)
{
    std::string s(81, '.');
    for (std::size_t p = 0; p < 81; ++p) {
        if (grid.at(p) != 0)
            s[p] = static_cast<char>('0' + grid.at(p));
    }
    return s;
}

TDoneAr solvedGrid()
{
    TDoneAr grid;
    // Rows are 1..9 rotated by 0, 3, 6, 1, 4, 7, 2, 5, 8, so no column repeats a digit; the steps
    // of 3 within a band keep the blocks free of repeats. Row 2, column 8: (3 + 0 + 7) % 9 + 1 =
    // 2.
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J)
            grid[I][J]
                = static_cast<std::uint8_t>((3 * ((I - 1) % 3) + (I - 1) / 3 + J - 1) % 9 + 1);
    }
    return grid;
}

bool isCompleteAndValid(const TDoneAr& grid)
{
    for (int u = 0; u < 9; ++u) {
        unsigned row = 0;
        unsigned column = 0;
        unsigned block = 0;
        for (int k = 0; k < 9; ++k) {
            row |= 1u << grid[u + 1][k + 1];
            column |= 1u << grid[k + 1][u + 1];
            // u numbers the blocks and k the cells inside one: u = 5, k = 4 is row 5, column 8.
            block |= 1u << grid[3 * (u / 3) + k / 3 + 1][3 * (u % 3) + k % 3 + 1];
        }
        // 0x3FE is bits 1 to 9. A repeated digit leaves one of them unset and an empty cell sets
        // bit 0, so one comparison catches both.
        if (row != 0x3FE || column != 0x3FE || block != 0x3FE)
            return false;
    }
    return true;
}

int givens(const TDoneAr& grid)
{
    int n = 0;
    for (const std::uint8_t d : grid.cells())
        n += d != 0 ? 1 : 0;
    return n;
}

namespace {

// The cell itself must be empty, because its own digit would count as a clash.
bool allowed(const TDoneAr& g, int I, int J, int d)
{
    for (int k = 1; k <= 9; ++k) {
        if (g[I][k] == d || g[k][J] == d)
            return false;
    }
    const int P = I - (I - 1) % 3;
    const int Q = J - (J - 1) % 3;
    for (int X = P; X < P + 3; ++X) {
        for (int Y = Q; Y < Q + 3; ++Y) {
            if (g[X][Y] == d)
                return false;
        }
    }
    return true;
}

// Plain backtracking on the cell with the fewest candidates.
void count(TDoneAr& g, int limit, int& found, TDoneAr* first)
{
    int bestI = 0;
    int bestJ = 0;
    // One more than the nine candidates a cell can have, so the first empty cell always replaces
    // it and bestI stays 0 only on a full grid.
    int bestN = 10;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            if (g[I][J] != 0)
                continue;
            int n = 0;
            for (int d = 1; d <= 9; ++d)
                n += allowed(g, I, J, d) ? 1 : 0;
            if (n < bestN) {
                bestN = n;
                bestI = I;
                bestJ = J;
            }
        }
    }
    if (bestI == 0) {
        if (found == 0 && first != nullptr)
            *first = g;
        ++found;
        return;
    }
    // A cell without candidates places nothing here, which is how a dead end returns to the
    // caller.
    for (int d = 1; d <= 9 && found < limit; ++d) {
        if (!allowed(g, bestI, bestJ, d))
            continue;
        g[bestI][bestJ] = static_cast<std::uint8_t>(d);
        count(g, limit, found, first);
        // Undoing the digit gives the caller back the grid it passed, since all levels work on the
        // same g.
        g[bestI][bestJ] = 0;
    }
}

} // namespace

int countSolutions(const TDoneAr& grid, int limit, TDoneAr* first)
{
    // The search tests only digits it places itself, so clashing givens must be ruled out first; a
    // full grid with a clash would otherwise count as one solution.
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const int d = grid[I][J];
            TDoneAr rest = grid;
            rest[I][J] = 0;
            if (d != 0 && !allowed(rest, I, J, d))
                return 0;
        }
    }
    TDoneAr g = grid;
    int found = 0;
    count(g, limit, found, first);
    return found;
}

std::uint16_t Reference::CheckPossible(int I, int J, const TDoneAr& XAr) const
{
    std::uint16_t used = 0;
    for (int X = 1; X <= 9; ++X) {
        if (XAr[X][J] != 0)
            used = static_cast<std::uint16_t>(used | (1u << XAr[X][J]));
        if (XAr[I][X] != 0)
            used = static_cast<std::uint16_t>(used | (1u << XAr[I][X]));
    }
    const int P = I - (I - 1) % 3;
    const int Q = J - (J - 1) % 3;
    for (int X = P; X <= P + 2; ++X) {
        for (int Y = Q; Y <= Q + 2; ++Y) {
            if (X != I && Y != J && XAr[X][Y] != 0)
                used = static_cast<std::uint16_t>(used | (1u << XAr[X][Y]));
        }
    }
    // Bit 0 of used is clear, so the XOR leaves it set beside the free digits and the subtraction
    // removes just that bit. With all nine digits used: 0x3FE ^ 0x3FF = 1, minus 1 gives 0.
    return static_cast<std::uint16_t>((used ^ 0x3FF) - 1);
}

bool Reference::CheckConsistent(int I, int J, const TDoneAr& XAr) const
{
    const int d = XAr[I][J];
    if (d == 0)
        return true;
    const int P = I - (I - 1) % 3;
    const int Q = J - (J - 1) % 3;
    for (int X = P; X <= P + 2; ++X) {
        for (int Y = Q; Y <= Q + 2; ++Y) {
            if (!(X == I && Y == J) && XAr[X][Y] == d)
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

namespace {
bool testPot(unsigned X)
{
    return X == 2 || X == 4 || X == 8 || X == 16 || X == 32 || X == 64 || X == 128 || X == 256
        || X == 512;
}
} // namespace

bool Reference::ExcludeHeuristic(int I, int J, const TDoneAr& XAr)
{
    // Masks in WorkAr may already have been narrowed by earlier cells of the same pass, which can
    // free a digit for this one.
    const TWorkAr& seen = narrowingVisible ? WorkAr : m_passStart;
    const unsigned W = WorkAr[I][J];
    const int P = I - (I - 1) % 3;
    const int Q = J - (J - 1) % 3;
    unsigned U = 0;
    for (int X = P; X <= P + 2; ++X) {
        for (int Y = Q; Y <= Q + 2; ++Y) {
            if (!(X == I && Y == J) && XAr[X][Y] == 0)
                U |= seen[X][Y];
        }
    }
    // Keeps the candidates of this cell that no other empty cell of the block has. W = {2, 5} and
    // U = {2, 7} leave {5}. Two or more left decide nothing, and the column and then the row are
    // tried.
    unsigned T = (U ^ W) & W;
    if (T > 0 && testPot(T)) {
        WorkAr[I][J] = static_cast<std::uint16_t>(T);
        return true;
    }
    U = 0;
    for (int X = 1; X <= 9; ++X) {
        if (X != I && XAr[X][J] == 0)
            U |= seen[X][J];
    }
    T = (U ^ W) & W;
    if (T > 0 && testPot(T)) {
        WorkAr[I][J] = static_cast<std::uint16_t>(T);
        return true;
    }
    U = 0;
    for (int Y = 1; Y <= 9; ++Y) {
        if (Y != J && XAr[I][Y] == 0)
            U |= seen[I][Y];
    }
    T = (U ^ W) & W;
    if (T > 0 && testPot(T)) {
        WorkAr[I][J] = static_cast<std::uint16_t>(T);
        return true;
    }
    return false;
}

// Works on its own copy of the board, so the caller learns only whether singles fill it; the last
// masks remain in WorkAr.
bool Reference::ShortSolve(TDoneAr CAr)
{
    bool Ende = false;
    int Xc = 0;
    TDoneAr TempAr;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            WorkAr[I][J] = 0;
            TempAr[I][J] = CAr[I][J];
        }
    }
    while (!Ende) {
        bool Consistent = true;
        int Count = 0;
        Xc = 0;
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                if (CAr[I][J] == 0)
                    WorkAr[I][J] = CheckPossible(I, J, CAr);
            }
        }
        m_passStart = WorkAr;
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                if (CAr[I][J] != 0)
                    continue;
                if (WorkAr[I][J] > 0 && testPot(WorkAr[I][J])) {
                    // A mask with one bit d has width d + 1: 32 is digit 5, width 6. New digits go
                    // to TempAr so that the rest of the pass still judges by the board it started
                    // with.
                    TempAr[I][J] = static_cast<std::uint8_t>(std::bit_width(WorkAr[I][J]) - 1);
                    ++Count;
                } else if (ExcludeHeuristic(I, J, CAr)) {
                    TempAr[I][J] = static_cast<std::uint8_t>(std::bit_width(WorkAr[I][J]) - 1);
                    ++Count;
                } else {
                    ++Xc;
                }
            }
        }
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                if (CheckConsistent(I, J, TempAr)) {
                    CAr[I][J] = TempAr[I][J];
                } else {
                    Consistent = false;
                    ++Xc;
                }
            }
        }
        if (Count == 0 || !Consistent)
            Ende = true;
    }
    // Xc is reset per pass, so it counts the cells the last pass left open or found clashing.
    return Xc == 0;
}

bool Reference::BTSolve(TDoneAr& XXAr)
{
    m_Ex2 = false;
    m_Exited = false;
    m_Cntx = 0;
    BTSolveInt(XXAr, 1, 0);
    // True means the placement budget was not exceeded. The digits are in DoneAr; XXAr itself is
    // only read.
    return !m_Exited;
}

void Reference::BTSolveInt(TDoneAr XAr, int Y, int Count)
{
    ++Count;
    for (int I = Y; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            if (XAr[I][J] != 0) {
                // Reaching the last cell with a digit in it means no gap is left, so the search is
                // over.
                if (I == 9 && J == 9)
                    m_Ex2 = true;
                continue;
            }
            const unsigned X = CheckPossible(I, J, XAr);
            for (int K = 1; K <= 9; ++K) {
                if ((X & (1u << K)) == 0)
                    continue;
                if (m_Ex2)
                    return;
                // Count is the recursion depth, one cell per level. Three prefilled blocks leave
                // 81 - 27 = 54 gaps, which stays below this bound; with more gaps the search ends
                // here with 54 placed.
                if (Count >= 55) {
                    m_Ex2 = true;
                    continue;
                }
                if (m_Cntx > 250000) {
                    m_Exited = true;
                    return;
                }
                ++m_Cntx;
                // No undo is needed: XAr is this level's own copy, and a later attempt overwrites
                // the same cell in DoneAr.
                XAr[I][J] = static_cast<std::uint8_t>(K);
                DoneAr[I][J] = static_cast<std::uint8_t>(K);
                BTSolveInt(XAr, I, Count);
            }
            // Only the first gap is branched on. If no digit led to an end, the level above tries
            // its next one.
            return;
        }
    }
}

TDoneAr randomBoard(std::mt19937& random, const TDoneAr& solution)
{
    std::uniform_int_distribution<int> cell(0, 80);
    std::uniform_int_distribution<int> digit(1, 9);
    TDoneAr grid = solution;
    // Between 20 and 66 cells removed: around the sizes the generator tries.
    const int removed = std::uniform_int_distribution<int>(20, 66)(random);
    // The same cell can be drawn twice, so removed is an upper bound on the cells emptied.
    for (int k = 0; k < removed; ++k)
        grid.at(static_cast<std::size_t>(cell(random))) = 0;
    if (std::uniform_int_distribution<int>(0, 4)(random) == 0) {
        // One board in five gets one to three random digits, which may land on a gap or replace a
        // given.
        for (int k = std::uniform_int_distribution<int>(1, 3)(random); k > 0; --k)
            grid.at(static_cast<std::size_t>(cell(random)))
                = static_cast<std::uint8_t>(digit(random));
    }
    return grid;
}

} // namespace vorlik::test
