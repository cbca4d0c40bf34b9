// Engine throughput: whole puzzles per level (with the p99 time of one puzzle, which the
// window's new-game command must keep below a frame, 16 ms), ShortSolve on generated puzzles,
// BTSolve from a Perm3x start, and the solve command's passes.

#include "engine/sudoku_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace {

using vorlik::TCaptionAr;
using vorlik::TDoneAr;
using vorlik::TSudokuEngine;

using vorlik::kLevelNames;

std::vector<TDoneAr> puzzles(int level, int count)
{
    TSudokuEngine engine;
    engine.Randomize(20240601u + static_cast<std::uint32_t>(level));
    std::vector<TDoneAr> result;
    for (int n = 0; n < count; ++n) {
        engine.GeneratePuzzle(level);
        result.push_back(engine.DoneAr);
    }
    return result;
}

void BM_GeneratePuzzle(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    TSudokuEngine engine;
    engine.Randomize(1);
    for (auto _ : state) {
        engine.GeneratePuzzle(level);
        benchmark::DoNotOptimize(engine.DoneAr);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kLevelNames[level]);
}
BENCHMARK(BM_GeneratePuzzle)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times each puzzle on its own and reports the median, the 99th percentile and the slowest, as
// wall-clock time and as the thread's CPU time (on a shared machine the wall clock also counts
// the time other processes held the core).
void BM_GeneratePuzzleLatency(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    TSudokuEngine engine;
    engine.Randomize(2);
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        engine.GeneratePuzzle(level);
        benchmark::DoNotOptimize(engine.DoneAr);
        cpu.push_back(threadCpuMs() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const auto report = [&state](std::vector<double>& ms, const std::string& prefix) {
        std::sort(ms.begin(), ms.end());
        const auto at = [&ms](double q) {
            return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
        };
        state.counters[prefix + "p50_ms"] = at(0.50);
        state.counters[prefix + "p99_ms"] = at(0.99);
        state.counters[prefix + "max_ms"] = ms.back();
    };
    report(wall, "");
    report(cpu, "cpu_");
    state.SetLabel(kLevelNames[level]);
}
BENCHMARK(BM_GeneratePuzzleLatency)
    ->DenseRange(0, 3)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_ShortSolve(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const std::vector<TDoneAr> grids = puzzles(level, 64);
    TSudokuEngine engine;
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.ShortSolve(grids[n++ % grids.size()]));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kLevelNames[level]);
}
BENCHMARK(BM_ShortSolve)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);

void BM_BTSolveFromPerm3x(benchmark::State& state)
{
    TSudokuEngine engine;
    engine.Randomize(3);
    for (auto _ : state) {
        engine.LeereFelder();
        engine.Perm3x();
        benchmark::DoNotOptimize(engine.BTSolve(engine.DoneAr));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("LeereFelder + Perm3x + BTSolve");
}
BENCHMARK(BM_BTSolveFromPerm3x)->Unit(benchmark::kMicrosecond);

void BM_Aufloesen(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    std::vector<TCaptionAr> boards;
    for (const TDoneAr& grid : puzzles(level, 64)) {
        TCaptionAr captions;
        for (std::size_t p = 0; p < 81; ++p)
            captions.at(p) = grid.at(p) != 0 ? static_cast<char>('0' + grid.at(p)) : '\0';
        boards.push_back(captions);
    }
    TSudokuEngine engine;
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Aufloesen(boards[n++ % boards.size()]));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kLevelNames[level]);
}
BENCHMARK(BM_Aufloesen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

// The random generator alone: one refill's worth of words (624) per iteration, so the
// refill's cost shows undiluted.
void BM_TwisterWords(benchmark::State& state)
{
    vorlik::Twister twister(1);
    for (auto _ : state) {
        std::uint32_t mixed = 0;
        for (int i = 0; i < 624; ++i)
            mixed ^= twister();
        benchmark::DoNotOptimize(mixed);
    }
    state.SetItemsProcessed(state.iterations() * 624);
}
BENCHMARK(BM_TwisterWords)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
