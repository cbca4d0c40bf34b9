#include "engine/masking.h"

#include "engine/units.h"

#include <bit>

namespace vorlik::detail {

namespace {

using units::kTables;

struct Neighbours
{
    // The three units of a cell: its row, its column and its block.
    std::array<std::array<std::uint8_t, 3>, 81> units {};
    // The 20 other cells that share a unit with a cell.
    std::array<std::array<std::uint8_t, 20>, 81> peers {};
};

constexpr Neighbours makeNeighbours()
{
    Neighbours n;
    for (std::size_t p = 0; p < 81; ++p) {
        n.units[p]
            = { kTables.row[p], static_cast<std::uint8_t>(units::kColumnUnit + kTables.column[p]),
                  static_cast<std::uint8_t>(units::kBlockUnit + kTables.block[p]) };
        std::size_t k = 0;
        for (std::size_t q = 0; q < 81; ++q) {
            if (q != p
                && (kTables.row[q] == kTables.row[p] || kTables.column[q] == kTables.column[p]
                    || kTables.block[q] == kTables.block[p]))
                n.peers[p][k++] = static_cast<std::uint8_t>(q);
        }
    }
    return n;
}

inline constexpr Neighbours kNeighbours = makeNeighbours();

std::uint16_t usedAround(const std::array<std::uint16_t, 27>& used, std::size_t p)
{
    const auto& u = kNeighbours.units[p];
    return static_cast<std::uint16_t>(used[u[0]] | used[u[1]] | used[u[2]]);
}

} // namespace

MaskingClosure::MaskingClosure(const TDoneAr& solution)
{
    for (std::size_t p = 0; p < 81; ++p) {
        const std::uint8_t d = solution.at(p);
        m_solution[p] = d;
        m_base.digit[p] = d;
        for (const std::uint8_t u : kNeighbours.units[p]) {
            m_base.used[u] = static_cast<std::uint16_t>(m_base.used[u] | units::digitBit(d));
            m_where[u][d] = static_cast<std::uint8_t>(p);
        }
    }
}

void MaskingClosure::clear(State& state, int position)
{
    const auto p = static_cast<std::size_t>(position);
    const std::uint8_t d = state.digit[p];
    const std::uint16_t bit = units::digitBit(d);
    state.digit[p] = 0;
    const auto& own = kNeighbours.units[p];
    for (const std::uint8_t u : own)
        state.used[u] = static_cast<std::uint16_t>(state.used[u] & ~bit);
    const auto mask = static_cast<std::uint16_t>(~usedAround(state.used, p) & kAllCandidates);
    state.mask[p] = mask;
    for (unsigned m = mask; m != 0; m &= m - 1) {
        const auto f = static_cast<std::size_t>(std::countr_zero(m));
        for (const std::uint8_t u : own)
            ++state.count[u][f];
    }
    // A peer gets the digit back unless another of its units still holds it.
    for (const std::uint8_t q : kNeighbours.peers[p]) {
        if (state.digit[q] != 0 || (usedAround(state.used, q) & bit) != 0)
            continue;
        state.mask[q] = static_cast<std::uint16_t>(state.mask[q] | bit);
        for (const std::uint8_t u : kNeighbours.units[q])
            ++state.count[u][d];
    }
}

void MaskingClosure::remove(int p)
{
    clear(m_base, p);
}

bool MaskingClosure::closesWithout(int position) const
{
    const auto target = static_cast<std::size_t>(position);
    const std::uint8_t targetDigit = m_solution[target];

    State s = m_base;
    clear(s, position);

    // Quick accept: the removed cell is at once a naked or a hidden single of what remains, so
    // the singles put it back in their first pass and then hold the committed puzzle, whose
    // closure is the whole grid.
    if (units::isSingle(s.mask[target]))
        return true;
    for (const std::uint8_t u : kNeighbours.units[target]) {
        if (s.count[u][targetDigit] == 1)
            return true;
    }

    // The work list: cells known to be singles, each once. The search ends when it names the
    // removed cell (the closure then reaches the whole grid) or when it runs dry.
    std::array<std::uint8_t, 81> queue {};
    std::array<bool, 81> queued {};
    std::size_t head = 0;
    std::size_t tail = 0;
    bool reached = false;
    const auto push = [&](std::size_t q) {
        if (queued[q])
            return;
        queued[q] = true;
        queue[tail++] = static_cast<std::uint8_t>(q);
        reached = reached || q == target;
    };

    for (std::size_t q = 0; q < 81; ++q) {
        if (s.mask[q] != 0 && units::isSingle(s.mask[q]))
            push(q);
    }
    // A digit that only one empty cell of a unit may take is a hidden single there; that cell
    // is the digit's cell in the solution grid.
    for (std::size_t u = 0; u < 27; ++u) {
        for (std::size_t f = 1; f <= 9; ++f) {
            if (s.count[u][f] == 1)
                push(m_where[u][f]);
        }
    }

    while (!reached && head < tail) {
        const std::size_t p = queue[head++];
        const std::uint8_t d = m_solution[p];
        const std::uint16_t bit = units::digitBit(d);
        const std::uint16_t mask = s.mask[p];
        s.mask[p] = 0;
        s.digit[p] = d;
        const auto& own = kNeighbours.units[p];
        for (const std::uint8_t u : own)
            s.used[u] = static_cast<std::uint16_t>(s.used[u] | bit);
        // The cell's other candidates leave its units; a digit left to one cell there is a
        // hidden single.
        for (unsigned m = mask; m != 0; m &= m - 1) {
            const auto f = static_cast<std::size_t>(std::countr_zero(m));
            for (const std::uint8_t u : own) {
                if (--s.count[u][f] == 1 && f != d)
                    push(m_where[u][f]);
            }
        }
        // The digit leaves the candidates of the peers.
        for (const std::uint8_t q : kNeighbours.peers[p]) {
            if ((s.mask[q] & bit) == 0)
                continue;
            s.mask[q] = static_cast<std::uint16_t>(s.mask[q] & ~bit);
            if (units::isSingle(s.mask[q]))
                push(q);
            for (const std::uint8_t u : kNeighbours.units[q]) {
                if (--s.count[u][d] == 1 && (s.used[u] & bit) == 0)
                    push(m_where[u][d]);
            }
        }
    }
    return reached;
}

} // namespace vorlik::detail
