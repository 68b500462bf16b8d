// The road through the game with the real backend on loopback: the startup scene checks in and
// leads to the menu, the menu starts an offline match, the match plays itself to its end, home
// leads back to the menu, and the match counted on the device and on the backend alike.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/run/FixedStepLoop.hpp"
#include "profile/backend/BackendAnswers.hpp"
#include "scenes/InitScene.hpp"
#include "scenes/OfflineMatch.hpp"
#include "support/BackendLauncher.hpp"
#include "support/MenuScene.hpp"

namespace menutest {

namespace {
const std::string kProfile = "/pelion/db/morvalenet/getuser.php";

struct MenuRoad : MenuScene {
    scenetest::BackendLauncher backend;

    // A fresh player: no values of earlier tests kept over from the profile.
    MenuRoad() { game::playerinfo::resetFields(); }

    // Frames until `done`, for at most `gameSeconds`; while a request is in flight each frame
    // waits a little for its answer.
    bool until(const std::function<bool()>& done, double gameSeconds) {
        const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const double end = engine.time().time() + gameSeconds;
        while (!done() && engine.time().time() < end &&
               std::chrono::steady_clock::now() < wallLimit) {
            if (engine.http().busy()) engine.http().wait(0.02);
            engine.step(kFrame);
        }
        return done();
    }
    bool in(const std::string& scene) const { return engine.activeSceneName() == scene; }
    int requestsTo(const std::string& path) const {
        int n = 0;
        for (const auto& r : events("request"))
            if (r["path"] == path && r["ok"] == true) ++n;
        return n;
    }
    // The server copy of the profile, as the menu's refresh reads it.
    std::optional<game::backend::ServerProfile> serverCopy() {
        httplib::Client client("127.0.0.1", backend.port());
        const httplib::Params form{{"id", game::playerinfo::userid()}};
        const auto res = client.Post(kProfile, form);
        if (!res || res->status != 200) return std::nullopt;
        return game::backend::parseServerProfile(res->body);
    }
};
}  // namespace

TEST_F(MenuRoad, StartupMenuMatchAndBackCountTheMatchOnTheDeviceAndTheBackend) {
    ASSERT_NE(backend.port(), 0);
    useBackend(backend.url());
    engine.loadScene(scenes::kInitScene);
    ASSERT_TRUE(until([&] { return in(scenes::kMainMenuScene); }, 10));
    frames(1);
    ASSERT_TRUE(until([&] { return game::playerinfo::init() == 1; }, 5)) << "registered";

    // A first visit to the offline maps goes through the help.
    press("btnoffline");
    press("closehelp");
    press("Panel_6/map_0");
    ASSERT_TRUE(until([&] { return in("GameScene_0"); }, 1));
    frames(1);
    scenes::autoplaySeatZero(engine);
    engine::LoopOptions loop;
    loop.fast = true;
    loop.skipIdleFrames = true;
    loop.timeLimit = 3000;
    loop.finished = scenes::matchOver;
    engine::runFixedSteps(engine, loop);
    ASSERT_TRUE(scenes::matchOver());
    EXPECT_EQ(game::playerinfo::WinCount() + game::playerinfo::LoseCount(), 1);

    // Home from the end panel, once it shows.
    ASSERT_TRUE(until([&] { return shown("endObj/bg/home"); }, 10));
    press("endObj/bg/home");
    ASSERT_TRUE(until([&] { return in(scenes::kMainMenuScene); }, 1));
    frames(1);  // the menu's start
    EXPECT_TRUE(shown("Panel_0"));
    ASSERT_TRUE(until([&] { return requestsTo(kProfile) == 1; }, 5)) << "the return refreshes";
    EXPECT_FALSE(shown("DCobj"));

    const auto loaded = events("scene");
    ASSERT_EQ(loaded.size(), 4u);
    const char* road[] = {"init", "MainMenu", "GameScene_0", "MainMenu"};
    for (std::size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(loaded[i]["name"], road[i]);

    // The end of the match reported the counters; the backend keeps them.
    std::optional<game::backend::ServerProfile> copy;
    for (int i = 0; i < 50; ++i) {
        copy = serverCopy();
        if (copy && copy->wins + copy->losses == 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->wins, game::playerinfo::WinCount());
    EXPECT_EQ(copy->losses, game::playerinfo::LoseCount());
    EXPECT_EQ(copy->coins, game::playerinfo::coin());
}

}  // namespace menutest
