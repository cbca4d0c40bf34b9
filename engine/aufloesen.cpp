// The solve command on the board's captions: the singles passes of ShortSolve, with the captions
// collecting the digits of a pass, "X" for the cells a pass cannot settle, and the clashes
// reported instead of ending the answer.

#include "engine/singles_pass.h"
#include "engine/sudoku_engine.h"
#include "engine/units.h"

namespace vorlik {

using units::kBlockUnit;
using units::kColumnUnit;
using units::kTables;

namespace {

// CheckConsistent for all 81 cells at once: a digit clashes when one of its units holds it
// twice.
Grid9<bool> clashingCells(const TDoneAr& grid)
{
    std::array<std::array<std::uint8_t, 10>, 27> count {};
    for (std::size_t p = 0; p < 81; ++p) {
        const std::uint8_t d = grid.at(p);
        ++count[kTables.row[p]][d];
        ++count[kColumnUnit + kTables.column[p]][d];
        ++count[kBlockUnit + kTables.block[p]][d];
    }
    Grid9<bool> clash;
    for (std::size_t p = 0; p < 81; ++p) {
        const std::uint8_t d = grid.at(p);
        clash.at(p) = d != 0
            && (count[kTables.row[p]][d] > 1 || count[kColumnUnit + kTables.column[p]][d] > 1
                || count[kBlockUnit + kTables.block[p]][d] > 1);
    }
    return clash;
}

} // namespace

SolveResult TSudokuEngine::Aufloesen(const TCaptionAr& board)
{
    SolveResult result;
    result.captions = board;
    // An "X" left by an earlier solve counts as an empty cell.
    for (std::size_t p = 0; p < 81; ++p)
        DoneAr.at(p) = DigitOfCaption(board.at(p));
    WorkAr.fill(0);

    bool Ende = false;
    while (!Ende) {
        result.consistent = true;
        const detail::GridIndex index = detail::indexGrid(DoneAr.cells());
        detail::Cells found = DoneAr.cells();
        const int Count = detail::singlesPass(index, WorkAr.cells(), found);
        for (int k = 0; k < index.emptyCount; ++k) {
            const std::uint8_t p = index.empties[static_cast<std::size_t>(k)];
            result.captions.at(p) = found[p] != 0 ? static_cast<char>('0' + found[p]) : 'X';
        }
        // Every caption but "X" is now a digit.
        DoneAr.cells() = found;
        const Grid9<bool> clash = clashingCells(DoneAr);
        for (std::size_t p = 0; p < 81; ++p) {
            if (clash.at(p)) {
                result.red.at(p) = true;
                result.consistent = false;
            }
        }
        Ende = Count == 0 || !result.consistent;
    }
    return result;
}

} // namespace vorlik
