// What the window does every frame before it draws: gathering the draw list of a running
// match (about a thousand objects, most of them hidden figures and panels). The figure that
// matters is the time per gather; the window's whole frame budget is a few milliseconds.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/StateArt.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

void BM_GatherDrawList(benchmark::State& state) {
    const int mapid = static_cast<int>(state.range(0));
    engine::Engine engine(5);
    scenes::registerScenes(engine);
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    game::playerinfo::useStore(&prefs, &engine.random(), &engine.clock());
    scenes::prepareOfflineMatch(engine);
    engine.loadScene("GameScene_" + std::to_string(mapid));
    scenes::autoplaySeatZero(engine);
    for (int i = 0; i < 60 * 20; ++i) engine.step(1.0f / 60.0f);  // well into the match
    std::string error;
    const auto art = engine::StateArt::fromFile(scenes::assetDir() + "/art/states.json", &error);
    if (!art) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::DrawList list;
    for (auto _ : state) {
        engine::buildDrawList(*engine.scene(), &*art, &engine.input(), list);
        benchmark::DoNotOptimize(list.world.data());
    }
    state.counters["world"] = static_cast<double>(list.world.size());
    state.counters["canvas"] = static_cast<double>(list.canvas.size());
    state.counters["visited"] = static_cast<double>(list.objectsVisited);
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
}

}  // namespace

BENCHMARK(BM_GatherDrawList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
