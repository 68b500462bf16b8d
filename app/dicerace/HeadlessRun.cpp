#include "app/dicerace/HeadlessRun.hpp"

#include <cstdio>
#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "game/Manager.hpp"
#include "game/scenario/Scenario.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace app {

namespace {
const char* reasonText(engine::LoopResult::Reason r) {
    switch (r) {
        case engine::LoopResult::Reason::Quit:
            return "ended";
        case engine::LoopResult::Reason::Finished:
            return "match over";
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

int runHeadless(const HeadlessOptions& optionsIn) {
    HeadlessOptions options = optionsIn;
    std::optional<game::Scenario> scenario;
    if (!options.scenario.empty()) {
        std::string error;
        scenario = game::Scenario::fromFile(options.scenario, &error);
        if (!scenario) {
            std::fprintf(stderr, "dicerace: %s\n", error.c_str());
            return 2;
        }
        options.scene = scenario->scene;
        if (scenario->seed) options.seed = *scenario->seed;
    }
    engine::Engine engine(options.seed);
    scenes::registerScenes(engine);
    if (options.listScenes) {
        for (const auto& name : engine.sceneNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    // The first map is the default scene until the menu exists; the engine demo stands in
    // only when no map could be loaded.
    const std::string scene = !options.scene.empty() ? options.scene : scenes::defaultScene(engine);
    if (!engine.hasScene(scene)) {
        std::fprintf(stderr, "dicerace: unknown scene '%s' (see --list-scenes)\n", scene.c_str());
        return 2;
    }
    if (!scenes::sceneReady(scene)) return 2;  // its board's faults are printed
    if (!options.eventLog.empty() && !engine.log().open(options.eventLog)) {
        std::fprintf(stderr, "dicerace: cannot write the event log '%s'\n",
                     options.eventLog.c_str());
        return 2;
    }
    // Headless runs keep the profile in memory: a test or a simulation never touches the
    // player's own preferences.
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    game::playerinfo::useStore(&prefs, &engine.clock());
    const bool gameScene = scenes::isGameScene(scene);
    if (gameScene) scenes::prepareOfflineMatch(engine);  // headless runs stand in for the main menu
    engine.loadScene(scene);
    if (gameScene && options.autoplay) scenes::autoplaySeatZero(engine);
    if (scenario) {
        engine.step(1.0f / 60.0f);  // the scene starts, then the scenario sets it up
        std::string error;
        if (!game::applyScenario(*engine.scene(), *scenario, &error)) {
            std::fprintf(stderr, "dicerace: scenario: %s\n", error.c_str());
            return 2;
        }
    }
    engine::LoopOptions loop;
    loop.fast = options.fast;
    loop.timeLimit = options.timeLimit;
    loop.skipIdleFrames = gameScene && !options.everyFrame;
    loop.watched = false;  // no window
    const int stopAfterTurns = scenario ? scenario->stopAfterTurns : 0;
    if (gameScene)
        loop.finished = [stopAfterTurns] {
            auto* m = game::Manager::getinstance;
            return m && (m->GameEnd || (stopAfterTurns > 0 && m->turnsPlayed > stopAfterTurns));
        };
    auto result = engine::runFixedSteps(engine, loop);
    engine.log().close();
    // The summary goes to stderr when the event log holds standard output.
    std::FILE* out = options.eventLog == "-" ? stderr : stdout;
    if (auto* m = game::Manager::getinstance; gameScene && m)
        std::fprintf(out,
                     "%s: %s, winner seat %d, %.2f game seconds, %d turns (%llu frames, %.3f wall "
                     "seconds)\n",
                     scene.c_str(), reasonText(result.reason), m->GameEnd ? m->winnerId : -1,
                     result.gameSeconds, m->turnsPlayed,
                     static_cast<unsigned long long>(result.frames), result.wallSeconds);
    else
        std::fprintf(out, "%s: %s after %llu frames, %.2f game seconds, %.3f wall seconds\n",
                     scene.c_str(), reasonText(result.reason),
                     static_cast<unsigned long long>(result.frames), result.gameSeconds,
                     result.wallSeconds);
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    return 0;
}

}  // namespace app
