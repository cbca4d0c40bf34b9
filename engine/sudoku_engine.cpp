// Randomness, the difficulty levels and the generator.

#include "engine/sudoku_engine.h"

#include "engine/masking.h"

#include <cstdlib>
#include <utility>

namespace vorlik {

int RandomRange(std::mt19937& random, int a, int b)
{
    return RandomRangeFrom(random, a, b);
}

TSudokuEngine::TSudokuEngine() = default;

void TSudokuEngine::Randomize(std::uint32_t seed)
{
    m_random.seed(seed);
}

int TSudokuEngine::RandomRange(int a, int b)
{
    return RandomRangeFrom(m_random, a, b);
}

void TSudokuEngine::LeereFelder()
{
    DoneAr.fill(0);
    WorkAr.fill(0);
    SaveAr.fill(0);
}

namespace {

// The masking steps of each level, in the order of kLevelNames. A full masking run keeps
// 82 - steps givens: 35, 31, 27 and 18.
constexpr std::array<std::uint8_t, 4> kMaskingSteps { 47, 51, 55, 64 };

} // namespace

std::uint8_t TSudokuEngine::GetSchwierigkeitsgrad(int selectedIndex)
{
    // No selection (or any index outside the list) means the hardest level.
    const std::size_t level
        = (selectedIndex >= 0 && selectedIndex < 4) ? static_cast<std::size_t>(selectedIndex) : 3;
    F_Schwierigkeitsgrad = kLevelNames[level];
    return kMaskingSteps[level];
}

std::string TSudokuEngine::NthPerm(std::string AString, std::int32_t ACount)
{
    // The magnitude of a negative count, widened so that the smallest int32 has one too.
    auto rest = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(ACount)));
    for (std::size_t I = AString.size(); I >= 1; --I) {
        const std::size_t Pos = static_cast<std::size_t>(rest % I) + 1;
        std::swap(AString[I - 1], AString[Pos - 1]);
        rest /= I;
    }
    return AString;
}

void TSudokuEngine::Perm3xFill(
    TDoneAr& XAr, std::int32_t Block, const std::array<std::int32_t, 3>& Tmp)
{
    const std::string X = NthPerm("147", Block);
    for (int I = 1; I <= 3; ++I) {
        const std::string TmpS = NthPerm("123456789", Tmp[static_cast<std::size_t>(I - 1)]);
        const int top = X[static_cast<std::size_t>(I - 1)] - '0';
        for (int J = 0; J <= 8; ++J) {
            XAr[top + J % 3][3 * I - 2 + J / 3]
                = static_cast<std::uint8_t>(TmpS[static_cast<std::size_t>(J)] - '0');
        }
    }
}

void TSudokuEngine::Perm3x()
{
    const int Block = RandomRange(0, 6);
    std::array<std::int32_t, 3> Tmp {};
    // 362800, not 9! = 362880: the last 80 permutations, the unchanged order among them, are
    // never drawn.
    for (std::int32_t& t : Tmp)
        t = RandomRange(0, 362800);
    Perm3xFill(DoneAr, Block, Tmp);
}

namespace {

constexpr int kAttemptsPerStep = 250;

// Every digit once in every row, column and block.
bool isCompleteAndValid(const TDoneAr& grid)
{
    std::array<std::uint16_t, 27> seen {};
    for (std::size_t p = 0; p < 81; ++p) {
        const std::uint8_t d = grid.at(p);
        if (d == 0 || d > 9)
            return false;
        const auto bit = static_cast<std::uint16_t>(1u << d);
        for (const std::size_t u : { p / 9, 9 + p % 9, 18 + 3 * (p / 27) + p % 9 / 3 }) {
            if ((seen[u] & bit) != 0)
                return false;
            seen[u] = static_cast<std::uint16_t>(seen[u] | bit);
        }
    }
    return true;
}

} // namespace

void TSudokuEngine::CommitMask(const TDoneAr& puzzle)
{
    DoneAr = puzzle;
    for (std::size_t p = 0; p < 81; ++p)
        SaveAr.at(p) = puzzle.at(p);
}

// Inline, so that the compiler puts it into the masking loop, the only caller.
inline int TSudokuEngine::DrawRowOrColumn()
{
    // RandomRange(1, 10) with n = 9 known to the compiler: the same rejection limit
    // 2^32 - (2^32 mod 9), the same words taken, the same result, without a division by a
    // variable for every draw.
    constexpr std::uint64_t kWords = std::uint64_t { 1 } << 32;
    constexpr std::uint64_t kLimit = kWords - kWords % 9;
    std::uint64_t r = 0;
    do {
        r = static_cast<std::uint64_t>(m_random()) & 0xFFFFFFFFu;
    } while (r >= kLimit);
    return 1 + static_cast<int>(r % 9);
}

std::uint8_t TSudokuEngine::CreateMask(std::uint8_t X, TDoneAr C2Ar)
{
    // The new-game command always masks a complete valid grid; the short cuts below rely on
    // that. Anything else takes the steps one by one.
    if (isCompleteAndValid(C2Ar))
        return CreateMaskFromSolution(X, C2Ar);

    bool anyDigit = false;
    for (const std::uint8_t d : C2Ar.cells())
        anyDigit = anyDigit || d != 0;
    if (X > 0 && !anyDigit) {
        // Nothing to remove: the draw below would never find a digit.
        CommitMask(C2Ar);
        return 0;
    }

    std::uint8_t Result = 0;
    TDoneAr CAr;
    for (int T = 1; T <= X; ++T) {
        // The removal accepted in the previous step is committed only now, so the one accepted
        // in the last step never is: a full run keeps 82 - X givens.
        if (T > 1)
            C2Ar = CAr;
        int Count = 0;
        do {
            CAr = C2Ar;
            int I = 0;
            int J = 0;
            do {
                I = RandomRange(1, 10);
                J = RandomRange(1, 10);
            } while (CAr[I][J] == 0);
            CAr[I][J] = 0;
            ++Count;
            if (Count > kAttemptsPerStep) {
                CommitMask(C2Ar);
                return static_cast<std::uint8_t>(82 - T);
            }
        } while (!ShortSolve(CAr));
        Result = static_cast<std::uint8_t>(82 - T);
    }
    CommitMask(C2Ar);
    return Result;
}

std::uint8_t TSudokuEngine::CreateMaskFromSolution(std::uint8_t X, TDoneAr C2Ar)
{
    // The same steps, the same draws and the same accepted removals as above, with these short
    // cuts; each is explained where it is taken.
    // - C2Ar is the committed puzzle; the candidate puzzle CAr of an attempt is C2Ar without the
    //   drawn cell and is never built.
    // - ShortSolve's answer comes from the generator's own closure test (engine/masking.h), with
    //   its quick accept; the reason it cannot differ is written at the top of that header:
    //   every given agrees with the solution grid, so "the singles complete the grid" is a
    //   property of the set of givens that only a larger set can have.
    // - A removal that failed is not asked again (below).
    // - The draws take the constant range 1..9 without a general division (DrawRowOrColumn).
    // - WorkAr is set once at the end by the one ShortSolve call that counts (finish).
    detail::MaskingClosure closure(C2Ar);

    // Removals that failed. The committed puzzle only loses givens during a run, and a puzzle
    // whose givens are a subset of another's reaches at most what the other reaches; a cell
    // whose removal failed once therefore fails in every later attempt and step of this run,
    // and its draw is counted as a failed attempt without asking again.
    std::array<bool, 81> failed {};
    // The cell of the last attempt that the step-by-step run hands to ShortSolve (an attempt
    // skipped below for an earlier failure counts: that run knows no such list).
    int lastTried = -1;

    std::uint8_t Result = 0;
    int accepted = -1;
    const auto finish = [&](std::uint8_t givens) {
        CommitMask(C2Ar);
        if (lastTried >= 0) {
            // Every ShortSolve call rewrites all of WorkAr from its own grid alone, so WorkAr
            // after the step-by-step run is what its last call leaves: the call on the accepted
            // removal of the last step after a full run, on the 250th attempt of the stopping
            // step after an early stop. Both are C2Ar as it stands now without lastTried.
            TDoneAr CAr = C2Ar;
            CAr.at(static_cast<std::size_t>(lastTried)) = 0;
            ShortSolve(CAr);
        }
        return givens;
    };
    for (int T = 1; T <= X; ++T) {
        if (T > 1) {
            C2Ar.at(static_cast<std::size_t>(accepted)) = 0;
            closure.remove(accepted);
        }
        int Count = 0;
        for (;;) {
            int I = 0;
            int J = 0;
            do {
                I = DrawRowOrColumn();
                J = DrawRowOrColumn();
            } while (C2Ar[I][J] == 0);
            ++Count;
            if (Count > kAttemptsPerStep)
                return finish(static_cast<std::uint8_t>(82 - T));
            const auto p = static_cast<int>(TDoneAr::index(I, J));
            lastTried = p;
            if (failed[static_cast<std::size_t>(p)])
                continue;
            if (closure.closesWithout(p)) {
                accepted = p;
                break;
            }
            failed[static_cast<std::size_t>(p)] = true;
        }
        Result = static_cast<std::uint8_t>(82 - T);
    }
    return finish(Result);
}

std::uint8_t TSudokuEngine::GeneratePuzzle(int selectedIndex)
{
    m_generateStarts = 0;
    do {
        LeereFelder();
        Perm3x();
        ++m_generateStarts;
    } while (!BTSolve(DoneAr));
    const std::uint8_t X = GetSchwierigkeitsgrad(selectedIndex);
    return CreateMask(X, DoneAr);
}

} // namespace vorlik
