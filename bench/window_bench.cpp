// Times the window's new-game command (engine plus writing the 81 cells) at every level and
// the solve command, as the player starts them, and prints percentiles. Runs offscreen.
//
//     vorlik-bench-window [games per level]

#include "app/u_sudoku.h"
#include "help/realservices.h"
#include "widgets/taction.h"
#include "widgets/tapplication.h"
#include "widgets/tstdctrls.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures
{
    double median, p99, max;
};

// Sorts its own copy, so the caller's samples keep their order. The list must not be empty: size()
// - 1 would wrap around and back() would have no element.
Figures figuresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        // Nearest rank on a zero-based index; adding 0.5 before the cast rounds. With 2000
        // samples, q = 0.5 gives 1000.0 and slot 1000, q = 0.99 gives 1979.51 and slot 1979.
        return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5)];
    };
    return { at(0.5), at(0.99), ms.back() };
}

template <typename F> double timeMs(F&& command)
{
    const auto start = Clock::now();
    command();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, since Qt picks its platform plugin while that is
    // built; a value already set wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // atoi yields 0 for text that is no number, which max raises to 1, so the lists of samples are
    // never empty.
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    vorlik::widgets::TApplication app(argc, argv);
    vorlik::Tw_Sudoku window(vorlik::help::RealServices());
    window.show();
    QCoreApplication::processEvents();

    std::printf("%-12s %7s %10s %10s %10s\n", "command", "runs", "median ms", "p99 ms", "max ms");
    const char* levels[] = { "leicht", "mittel", "schwer", "sehr schwer" };
    std::vector<double> solve;
    for (int level = 0; level < 4; ++level) {
        window.cbo_Schwierigkeit->SetItemIndex(level);
        std::vector<double> newGame;
        for (int i = 0; i < games; ++i) {
            newGame.push_back(timeMs([&] { window.act_Spiel_Neu->Execute(); }));
            // Solves every fourth game, starting with the first: 2000 games give 500 solves a
            // level and 2000 in all, summed up together after the last level.
            if (i % 4 == 0) {
                solve.push_back(timeMs([&] { window.act_Aufloesen->Execute(); }));
            }
            // Let the window paint now and then, as it would between two commands.
            if (i % 50 == 0) {
                QCoreApplication::processEvents();
            }
        }
        const Figures f = figuresOf(newGame);
        std::printf(
            "%-12s %7d %10.3f %10.3f %10.3f\n", levels[level], games, f.median, f.p99, f.max);
    }
    const Figures f = figuresOf(solve);
    std::printf(
        "%-12s %7zu %10.3f %10.3f %10.3f\n", "Aufloesen", solve.size(), f.median, f.p99, f.max);
    return 0;
}
