#pragma once
// The generator's own closure test: "would naked and hidden singles alone still complete the
// committed puzzle if cell p were removed as well?" It answers exactly what ShortSolve answers on
// that grid, but only for puzzles cut from one complete valid grid, which is all that CreateMask
// ever masks. Kept inside the engine.
//
// Why the answer is the same. Every given of such a puzzle agrees with the solution grid, so the
// solution's digit of an empty cell is always among its candidates. A naked single therefore names
// the solution's digit, and so does a hidden single (the unit needs that digit somewhere and no
// other empty cell of the unit can take it); a narrowed mask keeps the solution's digit. Singles
// never write a wrong digit and never clash. A cell that is a single stays one while more cells
// fill, so the digits the singles can reach form one set, the closure of the puzzle, whatever the
// order in which they are found: ShortSolve's passes, which decide a whole pass against one grid,
// end on that closure, and so does the work list here. ShortSolve returns true exactly when the
// closure is the whole grid. Because the committed puzzle's closure is the whole grid, the closure
// without p is the whole grid exactly when it reaches p; the test stops there.

#include "engine/grid.h"

#include <array>
#include <cstdint>

namespace vorlik::detail {

class MaskingClosure
{
public:
    // `solution` must be a complete valid grid; it is the committed puzzle at first.
    explicit MaskingClosure(const TDoneAr& solution);

    // ShortSolve of the committed puzzle without the digit at row-major position p (which must
    // hold a digit).
    bool closesWithout(int p) const;
    // Commits the removal of the digit at p. Only removals that closesWithout accepted may be
    // committed: its answer relies on the singles completing the committed puzzle.
    void remove(int p);

private:
    // The committed puzzle with its candidate bookkeeping: the digits, each unit's digits, each
    // empty cell's candidates (0 for a filled cell) and, per unit and digit, how many empty cells
    // of the unit may take the digit.
    // `cells[d]` lists the empty cells that may take digit d, one bit per row-major position
    // (0..63 in the low word, 64..80 in the high one), so that placing a digit visits only the
    // peers that lose it.
    struct CellSet
    {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
    };
    struct State
    {
        std::array<std::uint8_t, 81> digit {};
        std::array<std::uint16_t, 27> used {};
        std::array<std::uint16_t, 81> mask {};
        // count[27 * d + u].
        std::array<std::uint8_t, 270> count {};
        std::array<CellSet, 10> cells {};
        // Kept by clear() alone, for the committed puzzle and the start of a test: the empty
        // cells, those with one candidate left, and the entries of `count` that are 1.
        CellSet empty {};
        CellSet naked {};
        std::array<std::uint64_t, 5> ones {};
    };
    // Empties cell p and gives it and its peers their candidates back.
    static void clear(State& state, int p);
    // The quick accept on the committed puzzle itself: without its digit, cell p would be a
    // naked or a hidden single at once.
    bool singleWithout(std::size_t p) const;

    State m_base;
    std::array<std::uint8_t, 81> m_solution {};
    // where[d][u]: the position of digit d in unit u of the solution grid, the one cell of the
    // unit that a hidden single of d can name.
    std::array<std::array<std::uint8_t, 27>, 10> m_where {};
};

} // namespace vorlik::detail
