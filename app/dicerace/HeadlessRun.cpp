#include "app/dicerace/HeadlessRun.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include "app/dicerace/StartScene.hpp"
#include "engine/core/Engine.hpp"
#include "engine/net/beast/BeastWebSockets.hpp"
#include "engine/net/curl/CurlHttp.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "engine/script/ScriptPlayer.hpp"
#include "game/Manager.hpp"
#include "game/scenario/Scenario.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/InitScene.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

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

// A run that can no longer write its event log ends at once: what it would play is lost.
// The match ends the run, whether the run opened on it or the startup scene led to it;
// a script ends it instead when it is played out.
engine::LoopOptions loopOptions(engine::Engine& engine, const HeadlessOptions& options,
                                bool skippable, int stopAfterTurns, engine::ScriptPlayer* script) {
    engine::LoopOptions loop;
    loop.fast = options.fast;
    loop.speed = options.speed;
    loop.timeLimit = options.timeLimit;
    loop.skipIdleFrames = skippable && !options.everyFrame;
    loop.watched = false;  // no window
    loop.finished = [&engine, stopAfterTurns, online = options.online,
                     autoplay = SeatZeroAutoplay(options.autoplay && !options.online, engine),
                     script]() mutable {
        if (engine.log().failed()) return true;
        if (online && !scenes::onlineSessionLost().empty()) return true;
        autoplay.afterFrame(engine);
        if (script) {
            script->afterFrame(engine);
            return script->done() || script->failed();
        }
        const bool gameScene = scenes::isGameScene(engine.activeSceneName());
        auto* m = game::Manager::getinstance;
        return gameScene && m &&
               (m->GameEnd || (stopAfterTurns > 0 && m->turnsPlayed > stopAfterTurns));
    };
    return loop;
}

// The startup scene and the menu talk to the backend the run names, for real.
void useBackend(engine::Engine& engine, const HeadlessOptions& options) {
    if (options.backend.empty()) return;
    engine.setHttp(engine::makeCurlHttp(options.http));
    game::Manager::backendHost = options.backend;
}

// An online run speaks to the game server; it probes the network only on a page named on
// purpose, for a probe that fails freezes the game.
void joinGameServer(engine::Engine& engine, const HeadlessOptions& options) {
    engine.setWebSockets(engine::makeBeastWebSockets({options.http.caFile}));
    game::Server::gameServer = options.gameServer;
    game::Manager::probePage = options.probe;
    if (!options.probe.empty()) engine.setHttp(engine::makeCurlHttp(options.http));
}

void printSummary(std::FILE* out, const std::string& scene, bool gameScene,
                  const engine::LoopResult& result) {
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
    std::optional<engine::ScriptPlayer> script;
    if (!options.script.empty()) {
        std::string error;
        auto read = engine::UserScript::fromFile(options.script, &error);
        if (!read) {
            std::fprintf(stderr, "dicerace: %s\n", error.c_str());
            return 2;
        }
        script.emplace(std::move(*read));
    }
    if (!assetsThere()) return 2;
    engine::Engine engine(options.seed);
    scenes::registerScenes(engine);
    if (options.listScenes) {
        for (const auto& name : engine.sceneNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    const std::string scene = startScene(engine, options.scene);
    if (scene.empty()) return 2;
    if (!options.eventLog.empty() && !engine.log().open(options.eventLog)) {
        std::fprintf(stderr, "dicerace: cannot write the event log '%s'\n",
                     options.eventLog.c_str());
        return 2;
    }
    if (!options.fast) engine.log().writeThrough();  // a real-time run is read as it goes
    // Headless runs keep the profile in memory: a test or a simulation never touches the
    // player's own preferences.
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    game::playerinfo::useStore(&prefs, &engine.clock());
    const bool gameScene = scenes::isGameScene(scene);
    // Headless runs stand in for the main menu.
    if (gameScene) {
        if (options.online)
            scenes::prepareOnlineMatch(engine);
        else
            scenes::prepareOfflineMatch(engine);
    }
    if (scene == scenes::kInitScene || scene == scenes::kMainMenuScene) useBackend(engine, options);
    if (options.online) joinGameServer(engine, options);
    engine.loadScene(scene);
    // Offline, the computer takes seat 0 as each match loads (see loopOptions).
    if (gameScene && options.autoplay && options.online) scenes::autopilotOwnSeat(engine);
    if (scenario) {
        engine.step(1.0f / 60.0f);  // the scene starts, then the scenario sets it up
        std::string error;
        if (!game::applyScenario(*engine.scene(), *scenario, &error)) {
            std::fprintf(stderr, "dicerace: scenario: %s\n", error.c_str());
            return 2;
        }
    }
    // A script's waits are not events the scene knows of: it steps every frame.
    const bool skippable = (gameScene || scene == scenes::kInitScene) && !script;
    const auto result = engine::runFixedSteps(
        engine, loopOptions(engine, options, skippable, scenario ? scenario->stopAfterTurns : 0,
                            script ? &*script : nullptr));
    engine.log().close();
    game::Manager::backendHost.clear();
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    if (engine.log().failed()) {
        std::fprintf(stderr, "dicerace: cannot write the event log '%s': %s\n",
                     options.eventLog.c_str(), engine.log().error().c_str());
        return 2;
    }
    if (script && script->failed()) {
        std::fprintf(stderr, "dicerace: %s\n", script->error().c_str());
        return 4;
    }
    if (const std::string lost = options.online ? scenes::onlineSessionLost() : std::string();
        !lost.empty()) {
        std::fprintf(stderr, "dicerace: the game server session ended: %s\n", lost.c_str());
        return 3;
    }
    // The summary goes to stderr when the event log holds standard output.
    const std::string last = engine.activeSceneName();
    printSummary(options.eventLog == "-" ? stderr : stdout, last, scenes::isGameScene(last),
                 result);
    return 0;
}

}  // namespace app
