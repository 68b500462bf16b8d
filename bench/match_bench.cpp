// Whole offline matches of four computer seats, headless, as fast as they go: frames are
// skipped while nothing needs one, nothing watches them and the event log is off. The figure
// that matters is matches per second on one core (items_per_second). The matches are the
// simulation's (dicerace --matches), played the same way.

#include <benchmark/benchmark.h>

#include <string>

#include "scenes/SimulatedMatch.hpp"

namespace {

void BM_OfflineMatch(benchmark::State& state) {
    const int mapid = static_cast<int>(state.range(0));
    const bool skip = state.range(1) != 0;
    scenes::SimulatedMatch match;
    match.scene = "GameScene_" + std::to_string(mapid);
    match.everyFrame = !skip;
    match.seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scenes::playSimulatedMatch(match));
        ++match.seed;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(match.scene + (skip ? " skipping idle frames" : " every 1/60 s frame"));
}
BENCHMARK(BM_OfflineMatch)
    ->ArgsProduct({{0, 1, 2}, {1}})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
