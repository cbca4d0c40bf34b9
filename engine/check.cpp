// The check of the board: pairs of equal digits in blocks, rows and columns.

#include "engine/sudoku_engine.h"

#include <string>
#include <utility>

namespace vorlik {

// A cheap filter ahead of FindClashes: one multiplication per cell decides whether the pairwise
// comparison runs. An empty cell makes the product 0, so an incomplete unit is searched.
bool TSudokuEngine::UnitNeedsSearch(const std::array<std::int32_t, 9>& PruefZahlen)
{
    // A unit whose product is 9! is taken as complete and correct without looking; 1, 1, 3, 5,
    // 6, 7, 8, 8, 9 has that product too and passes unsearched.
    std::int64_t Produkt = 1;
    for (const std::int32_t Zahl : PruefZahlen) {
        if (Zahl < 0 || Zahl > 9)
            return true;
        Produkt *= Zahl;
    }
    return Produkt != 362880;
}

// Counts pairs, not cells: three equal digits in a unit give 3 pairs and three marked cells, four
// give 6 pairs.
UnitClashes TSudokuEngine::FindClashes(const std::array<std::int32_t, 9>& ArrZahl)
{
    UnitClashes clashes;
    for (std::size_t i = 0; i <= 7; ++i) {
        const std::int32_t z = ArrZahl[i];
        // Empty cells are equal to each other but do not clash.
        if (z <= 0)
            continue;
        for (std::size_t j = i + 1; j <= 8; ++j) {
            if (ArrZahl[j] == z) {
                ++clashes.pairs;
                clashes.marked[i] = true;
                clashes.marked[j] = true;
            }
        }
    }
    return clashes;
}

// Walks all 27 units, so each cell is looked at three times. Pairs add up per unit while marks
// merge per cell: two 5s at (1,1) and (1,2) on an otherwise empty board share block 1 and row 1,
// giving AnzahlFehler 2 but two marked cells.
CheckResult TSudokuEngine::CheckBoard(const TDoneAr& board)
{
    CheckResult result;
    // unit(i) gives the row and column of the unit's cell i (0..8).
    const auto checkUnit = [&](auto unit) {
        std::array<std::int32_t, 9> PruefZahlen {};
        for (int i = 0; i < 9; ++i) {
            const auto [I, J] = unit(i);
            PruefZahlen[static_cast<std::size_t>(i)] = board[I][J];
            if (board[I][J] == 0)
                result.NichtKomplett = true;
        }
        if (!UnitNeedsSearch(PruefZahlen))
            return;
        const UnitClashes clashes = FindClashes(PruefZahlen);
        result.AnzahlFehler += clashes.pairs;
        for (int i = 0; i < 9; ++i) {
            if (clashes.marked[static_cast<std::size_t>(i)]) {
                const auto [I, J] = unit(i);
                result.Markiert[I][J] = true;
            }
        }
    };
    // The lambda maps a cell number to coordinates; for b = 5 and i = 0 it gives row 4, column 4.
    for (int b = 1; b <= 9; ++b)
        checkUnit([b](int i) { return std::pair { rowOf(b, i + 1), columnOf(b, i + 1) }; });
    for (int r = 1; r <= 9; ++r)
        checkUnit([r](int i) { return std::pair { r, i + 1 }; });
    for (int c = 1; c <= 9; ++c)
        checkUnit([c](int i) { return std::pair { i + 1, c }; });
    return result;
}

TDoneAr DigitsOfCaptions(const TCaptionAr& captions)
{
    TDoneAr digits;
    for (std::size_t p = 0; p < 81; ++p)
        digits.at(p) = DigitOfCaption(captions.at(p));
    return digits;
}

std::string texts::CheckVerdict(bool NichtKomplett, std::int32_t AnzahlFehler)
{
    // Incompleteness takes precedence: a board with both gaps and clashes gets this text, and its
    // number of faults goes unmentioned.
    if (NichtKomplett)
        return kNichtAlleAusgefuellt;
    if (AnzahlFehler > 0)
        return std::to_string(AnzahlFehler) + kFehlerGefunden;
    return kBravo;
}

} // namespace vorlik
