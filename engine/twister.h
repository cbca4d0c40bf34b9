#pragma once
// The engine's one random generator: the 32-bit Mersenne Twister exactly as std::mt19937 defines
// it (same seeding, same words in the same order), written out so that drawing a word inlines
// into the masking loop; std::mt19937's operator() stays an out-of-line call there. The tests
// hold it against std::mt19937 word by word.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorlik {

class Twister
{
public:
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    explicit Twister(result_type seed = 5489u) { this->seed(seed); }

    void seed(result_type value)
    {
        m_state[0] = value;
        for (std::size_t i = 1; i < kN; ++i) {
            const std::uint32_t previous = m_state[i - 1];
            m_state[i]
                = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
        }
        m_next = kN;
    }

    result_type operator()()
    {
        if (m_next >= kN)
            refill();
        return m_words[m_next++];
    }

private:
    static constexpr std::size_t kN = 624;
    static constexpr std::size_t kM = 397;

    [[gnu::noinline]] void refill()
    {
        constexpr std::uint32_t kUpper = 0x80000000u;
        constexpr std::uint32_t kLower = 0x7FFFFFFFu;
        constexpr std::uint32_t kMatrix = 0x9908B0DFu;
        const auto twist = [this](std::size_t i, std::size_t next, std::size_t far) {
            const std::uint32_t y = (m_state[i] & kUpper) | (m_state[next] & kLower);
            m_state[i] = m_state[far] ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrix);
        };
        // The words whose partner kM ahead lies inside the state, then those whose partner has
        // wrapped round to the start (already renewed in this refill), then the last word,
        // whose neighbour is word 0. The compiler turns both loops into vector code.
        std::size_t i = 0;
        for (; i < kN - kM; ++i)
            twist(i, i + 1, i + kM);
        for (; i < kN - 1; ++i)
            twist(i, i + 1, i + kM - kN);
        twist(kN - 1, 0, kM - 1);
        // The words of the new state are tempered here all at once, in a loop the compiler
        // turns into vector code, rather than one by one as they are drawn. Tempering reads
        // nothing but its own state word, so each word handed out is the same as before; the
        // state itself is untouched, so the next refill and every later word are too.
        for (std::size_t k = 0; k < kN; ++k) {
            std::uint32_t y = m_state[k];
            y ^= y >> 11;
            y ^= (y << 7) & 0x9D2C5680u;
            y ^= (y << 15) & 0xEFC60000u;
            y ^= y >> 18;
            m_words[k] = y;
        }
        m_next = 0;
    }

    std::array<std::uint32_t, kN> m_state {};
    // m_state's words tempered, the generator's output; valid from the first refill on.
    std::array<std::uint32_t, kN> m_words {};
    std::size_t m_next = kN;
};

} // namespace vorlik
