// Whole offline matches of four computer seats, headless, as fast as they go: frames are
// skipped while nothing needs one, nothing watches them and the event log is off. The figure
// that matters is matches per second on one core (items_per_second).

#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

void playMatch(int mapid, std::uint64_t seed, bool skipIdleFrames) {
    engine::Engine engine(seed);
    scenes::registerScenes(engine);
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    game::playerinfo::useStore(&prefs, &engine.random(), &engine.clock());
    scenes::prepareOfflineMatch(engine);
    engine.loadScene("GameScene_" + std::to_string(mapid));
    scenes::autoplaySeatZero(engine);
    engine::LoopOptions loop;
    loop.fast = true;
    loop.skipIdleFrames = skipIdleFrames;
    loop.watched = false;
    loop.timeLimit = 3600;
    loop.finished = scenes::matchOver;
    engine::runFixedSteps(engine, loop);
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
}

void BM_OfflineMatch(benchmark::State& state) {
    const int mapid = static_cast<int>(state.range(0));
    const bool skip = state.range(1) != 0;
    std::uint64_t seed = 1;
    for (auto _ : state) playMatch(mapid, seed++, skip);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string("GameScene_") + std::to_string(mapid) +
                   (skip ? " skipping idle frames" : " every 1/60 s frame"));
}
BENCHMARK(BM_OfflineMatch)
    ->ArgsProduct({{0, 1, 2}, {1}})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
