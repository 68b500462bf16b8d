// Whole offline matches of four computer seats, headless, as fast as they go: frames are
// skipped while nothing needs one, nothing watches them and the event log is off. The figure
// that matters is matches per second on one core (items_per_second). The matches are the
// simulation's (dicerace --matches), played the same way.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"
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

// The part of a match spent building its scene and tearing it down again, for a scene built
// to be watched (as the window and the rule tests build it) and for one nobody watches (as
// the simulation builds it).
void BM_SceneBuild(benchmark::State& state) {
    const std::string scene = "GameScene_" + std::to_string(state.range(0));
    const bool watched = state.range(1) != 0;
    std::uint64_t seed = 1;
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::Engine engine(seed++);
        scenes::registerScenes(engine);
        engine::PrefStore prefs = engine::PrefStore::inMemory();
        engine::Random identity(seed);
        game::playerinfo::useStore(&prefs, &identity, &engine.clock());
        scenes::prepareOfflineMatch(engine);
        engine.setWatched(watched);
        engine.loadScene(scene);
        objects = engine.scene()->objectCount();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = static_cast<double>(objects);
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(scene + (watched ? " watched" : " unwatched"));
}
BENCHMARK(BM_SceneBuild)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
