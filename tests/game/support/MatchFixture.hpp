#pragma once

// A headless offline match on a real map, with the event log kept in memory, a scenario to set
// it up, and helpers to run it until something has happened.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoggedEvents.hpp"
#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/board/BoardData.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"
#include "game/scenario/Scenario.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace gametest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Match {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine;

    explicit Match(std::uint64_t seed = 1) : engine(seed) {
        game::Server::resetSeatTable();
        game::playerinfo::useStore(&prefs, &engine.random(), &engine.clock());
        scenes::prepareOfflineMatch(engine);
        scenes::registerScenes(engine);
        engine.log().openInMemory();
    }
    ~Match() { game::playerinfo::useStore(nullptr, nullptr, nullptr); }

    // Loads the scenario's scene, runs its first frame and sets the scenario up.
    void start(const game::Scenario& scenario) {
        ASSERT_TRUE(engine.loadScene(scenario.scene)) << scenario.scene;
        engine.step(kFrame);
        std::string error;
        ASSERT_TRUE(game::applyScenario(*engine.scene(), scenario, &error)) << error;
    }
    void start(const nlohmann::json& scenario) {
        std::string error;
        auto s = game::Scenario::fromJson(scenario, &error);
        ASSERT_TRUE(s) << error;
        start(*s);
    }

    game::Manager& manager() const { return *game::Manager::getinstance; }
    game::player& seat(int s) const { return *manager().seat(s); }
    game::Dice& dice() const { return *manager().dice; }

    // Steps until `done` holds or `seconds` of game time have passed; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds = 120) {
        const double end = engine.time().time() + seconds;
        while (engine.time().time() < end) {
            if (done()) return true;
            engine.step(kFrame);
        }
        return done();
    }
    // The same, as fast runs go: frames are skipped while nothing needs one.
    bool runSkippingIdleFrames(const std::function<bool()>& done, double seconds = 4000,
                               float maxStep = engine::LoopOptions{}.maxStep) {
        engine::LoopOptions loop;
        loop.fast = true;
        loop.skipIdleFrames = true;
        loop.maxStep = maxStep;
        loop.timeLimit = engine.time().time() + seconds;
        loop.finished = done;
        engine::runFixedSteps(engine, loop);
        return done();
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    // The logged events named `ev`, in order (every event when empty).
    std::vector<nlohmann::json> events(const std::string& ev = "") const {
        return testing_support::loggedEvents(engine.log().lines(), ev);
    }
    std::vector<int> stepsOf(int seat) const {
        std::vector<int> out;
        for (auto& e : events("step"))
            if (e["seat"] == seat) out.push_back(e["square"].get<int>());
        return out;
    }
    // The turn that began `n`-th (1 = the first).
    bool turnsBegun(int n) const { return manager().turnsPlayed >= n; }
};

// The board of a map as data, for tests that pick squares by kind.
const game::BoardData& board(int mapid);
// The first main-path square (below the end square) of `kind` whose number is at least `from`.
int firstSquareOf(int mapid, game::items kind, int from = 1);

}  // namespace gametest
