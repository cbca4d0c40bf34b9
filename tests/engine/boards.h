#pragma once
// Boards for the engine tests, written as 81 characters row by row ('1'-'9' a digit, '.' or '0'
// empty), and small independent solvers that the engine's answers are checked against.

#include "engine/grid.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace vorlik::test {

TDoneAr board(std::string_view text);
std::string text(const TDoneAr& grid);

// A complete valid grid (a shifted pattern, independent of the generator).
TDoneAr solvedGrid();
bool isCompleteAndValid(const TDoneAr& grid);
int givens(const TDoneAr& grid);

// Counts the solutions of a grid, stopping at `limit`; the first one found goes to *first.
int countSolutions(const TDoneAr& grid, int limit, TDoneAr* first = nullptr);

// The solver rules and solvers written step by step from the rules, cell by cell, on their
// own masks: what the engine's fast versions must agree with.
struct Reference
{
    TWorkAr WorkAr {};
    TDoneAr DoneAr {};
    // false: ExcludeHeuristic sees the masks as computed at the start of the pass, without the
    // narrowing of hidden singles found earlier in the pass. Only to show that the boards under
    // test reach cases where that narrowing matters.
    bool narrowingVisible = true;

    std::uint16_t CheckPossible(int I, int J, const TDoneAr& XAr) const;
    bool CheckConsistent(int I, int J, const TDoneAr& XAr) const;
    bool ExcludeHeuristic(int I, int J, const TDoneAr& XAr);
    bool ShortSolve(TDoneAr CAr);
    bool BTSolve(TDoneAr& XXAr);

private:
    void BTSolveInt(TDoneAr XAr, int Y, int Count);
    TWorkAr m_passStart {};
    bool m_Ex2 = false;
    bool m_Exited = false;
    int m_Cntx = 0;
};

// A random board for comparing the engine with the reference: the solution grid with some cells
// removed and, now and then, a few digits that may clash.
TDoneAr randomBoard(std::mt19937& random, const TDoneAr& solution);

} // namespace vorlik::test
