#pragma once
// The pass that ShortSolve and the solve command share: candidate masks for every empty cell,
// then naked and hidden singles in row-major order, every decision taken against the same grid.
// Kept inside the engine.

#include "engine/grid.h"
#include "engine/units.h"

#include <array>
#include <cstdint>

namespace vorlik::detail {

using Cells = std::array<std::uint8_t, 81>;
using Masks = std::array<std::uint16_t, 81>;
using UnitMasks = std::array<std::uint16_t, 27>;

// The empty cells of a grid in row-major order and the digits each unit holds.
struct GridIndex
{
    std::array<std::uint8_t, 81> empties {};
    int emptyCount = 0;
    UnitMasks used {};
    // Some unit holds a digit twice.
    bool clash = false;
};

GridIndex indexGrid(const Cells& grid);

// One pass over the empty cells of `grid` (listed in `index`): stores CheckPossible of each in
// `work`, then looks for a naked single, else a hidden single (block, column, row); a hidden
// single narrows the cell's mask in `work`, and the cells after it in the same pass see the
// narrowed mask. Each digit found is written into `found` at its cell; the rest of `found` is
// left as it was. Returns the number of digits found.
int singlesPass(const GridIndex& index, Masks& work, Cells& found);

} // namespace vorlik::detail
