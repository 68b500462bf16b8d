#include "app/dicerace/HeadlessRun.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/demo/DemoScene.hpp"

namespace app {

namespace {
const char* reasonText(engine::LoopResult::Reason r) {
    switch (r) {
        case engine::LoopResult::Reason::Quit:
            return "ended";
        case engine::LoopResult::Reason::TimeLimit:
            return "time limit";
        case engine::LoopResult::Reason::FrameLimit:
            return "frame limit";
        case engine::LoopResult::Reason::NoScene:
            return "no scene";
    }
    return "?";
}
}  // namespace

int runHeadless(const HeadlessOptions& options) {
    engine::Engine engine(options.seed);
    scenes::registerScenes(engine);
    if (options.listScenes) {
        for (const auto& name : engine.sceneNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    const std::string scene = options.scene.empty() ? scenes::kDemoScene : options.scene;
    if (!engine.hasScene(scene)) {
        std::fprintf(stderr, "dicerace: unknown scene '%s' (see --list-scenes)\n", scene.c_str());
        return 2;
    }
    if (!options.eventLog.empty() && !engine.log().open(options.eventLog)) {
        std::fprintf(stderr, "dicerace: cannot write the event log '%s'\n",
                     options.eventLog.c_str());
        return 2;
    }
    engine.loadScene(scene);
    engine::LoopOptions loop;
    loop.fast = options.fast;
    loop.timeLimit = options.timeLimit;
    auto result = engine::runFixedSteps(engine, loop);
    engine.log().close();
    // The summary goes to stderr when the event log holds standard output.
    std::FILE* out = options.eventLog == "-" ? stderr : stdout;
    std::fprintf(out, "%s: %s after %llu frames, %.2f game seconds, %.3f wall seconds\n",
                 scene.c_str(), reasonText(result.reason),
                 static_cast<unsigned long long>(result.frames), result.gameSeconds,
                 result.wallSeconds);
    return 0;
}

}  // namespace app
