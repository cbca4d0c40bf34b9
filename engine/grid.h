#pragma once
// The grid and its coordinates.
//
// Rows I run 1..9 from top to bottom, columns J 1..9 from left to right; every grid is
// indexed [row][column] with both indices 1..9 (ar[I][J] or ar(I, J)). A band is one of the
// row groups 1-3, 4-6, 7-9, a stack one of the column groups 1-3, 4-6, 7-9. A block (Wabe)
// b is the 3x3 square where a band meets a stack, and a cell (Zelle) c is numbered within its
// block; both are numbered 1..9 left to right, then top to bottom.
//
// A candidate mask is a 16-bit word with bit k (value 1 << k) set while digit k (1..9) is
// still possible; bit 0 and bits 10..15 stay clear, so "every digit possible" is 0x3FE.
//
// Whole-grid sweeps run rows 1..9 in the outer loop and columns 1..9 in the inner loop
// (row-major order); a block is walked rows P..P+2 outer, columns Q..Q+2 inner.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorlik {

constexpr std::uint16_t kAllCandidates = 0x3FE;

// A 9x9 grid of T, stored row-major, addressed with 1-based row and column.
template <typename T> class Grid9
{
public:
    using value_type = T;

    class RowRef
    {
    public:
        constexpr T& operator[](int J) const { return m_row[J - 1]; }

    private:
        friend class Grid9;
        constexpr explicit RowRef(T* row)
            : m_row(row)
        { }
        T* m_row;
    };
    class ConstRowRef
    {
    public:
        constexpr const T& operator[](int J) const { return m_row[J - 1]; }

    private:
        friend class Grid9;
        constexpr explicit ConstRowRef(const T* row)
            : m_row(row)
        { }
        const T* m_row;
    };

    constexpr RowRef operator[](int I) { return RowRef(&m_cells[index(I, 1)]); }
    constexpr ConstRowRef operator[](int I) const { return ConstRowRef(&m_cells[index(I, 1)]); }
    constexpr T& operator()(int I, int J) { return m_cells[index(I, J)]; }
    constexpr const T& operator()(int I, int J) const { return m_cells[index(I, J)]; }

    // Row-major access for code that sweeps all 81 cells: position p = 9 * (I - 1) + (J - 1).
    constexpr T& at(std::size_t p) { return m_cells[p]; }
    constexpr const T& at(std::size_t p) const { return m_cells[p]; }
    constexpr std::array<T, 81>& cells() { return m_cells; }
    constexpr const std::array<T, 81>& cells() const { return m_cells; }

    constexpr void fill(T value) { m_cells.fill(value); }
    friend constexpr bool operator==(const Grid9&, const Grid9&) = default;

    static constexpr std::size_t index(int I, int J)
    {
        return static_cast<std::size_t>(9 * (I - 1) + (J - 1));
    }

private:
    std::array<T, 81> m_cells {};
};

// A digit grid: 0 = empty cell, 1..9 = the cell's digit.
using TDoneAr = Grid9<std::uint8_t>;
// One candidate mask per cell.
using TWorkAr = Grid9<std::uint16_t>;
// A digit grid kept in 16-bit cells (a digit, not a mask).
using TSaveAr = Grid9<std::uint16_t>;

// Block and cell-in-block of (I, J), and back.
constexpr int blockOf(int I, int J)
{
    return 3 * ((I - 1) / 3) + (J - 1) / 3 + 1;
}
constexpr int cellOf(int I, int J)
{
    return 3 * ((I - 1) % 3) + (J - 1) % 3 + 1;
}
constexpr int rowOf(int b, int c)
{
    return 3 * ((b - 1) / 3) + (c - 1) / 3 + 1;
}
constexpr int columnOf(int b, int c)
{
    return 3 * ((b - 1) % 3) + (c - 1) % 3 + 1;
}
// Top-left cell of the block that holds (I, J).
constexpr int blockOriginRow(int I)
{
    return I - (I - 1) % 3;
}
constexpr int blockOriginColumn(int J)
{
    return J - (J - 1) % 3;
}

} // namespace vorlik
