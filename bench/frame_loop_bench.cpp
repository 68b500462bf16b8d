// The frame loop under a match-sized load: 300 objects, 130 trigger areas on squares, four
// pieces walking through them and ten routines. Target: at most 5 µs per frame on one core.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"
#include "scenes/demo/DemoScene.hpp"

namespace {

void BM_FrameLoop(benchmark::State& state) {
    engine::Engine engine(7);
    scenes::DemoLayout layout;
    layout.endless = true;  // the pieces keep walking for as long as the benchmark runs
    engine.registerScene("Load", [&](engine::Scene& s) { scenes::buildDemoScene(s, layout); });
    engine.loadScene("Load");
    for (int i = 0; i < 120; ++i) engine.step(1.0f / 60.0f);  // past every start()
    engine::Scene& scene = *engine.scene();
    state.counters["objects"] = static_cast<double>(scene.objectCount());
    state.counters["areas"] = static_cast<double>(scene.physics().areaCount());
    state.counters["routines"] = static_cast<double>(scene.scheduler().routineCount());
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
