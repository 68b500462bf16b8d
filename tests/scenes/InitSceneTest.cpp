// The startup scene as a player meets it, through the real HTTP client: against the real
// backend it checks in and opens the main menu; while nothing answers, or the backend answers with
// an HTTP error, it shows the no-connection notice and tries again every 2 s; the first answered
// check-in lets the player through.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BackendServer.hpp"
#include "LoggedEvents.hpp"
#include "engine/core/Engine.hpp"
#include "engine/net/curl/CurlHttp.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/Manager.hpp"
#include "menu/init.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/InitScene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/BackendLauncher.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kCheckIn = "/pelion/db/morvalenet/updateuserdate.php";

// The destructor body runs before the members go, so the profile's pointers into `store` and
// `engine` are dropped while both still exist. The members are then destroyed in reverse order:
// engine, server, store. A new member that the engine uses belongs above it.
struct InitSceneTest : ::testing::Test {
    engine::PrefStore store = engine::PrefStore::inMemory();
    // A stand-in backend outlives the engine, whose client closes its connections first: the
    // server would otherwise wait for them to time out before it stops.
    backendtest::BackendServer server;
    engine::Engine engine{5};

    InitSceneTest() {
        game::Server::resetSeatTable();
        game::playerinfo::useStore(&store, &engine.random(), &engine.clock());
        // The client and the log are set up before any scene loads, so the first check-in already
        // goes through curl and is recorded where events() can read it.
        engine::HttpOptions http;
        http.timeoutSeconds = 5;
        engine.setHttp(engine::makeCurlHttp(http));
        scenes::registerScenes(engine);
        engine.log().openInMemory();
    }
    ~InitSceneTest() override {
        game::Manager::backendHost.clear();
        game::Manager::mapid = 0;
        game::playerinfo::useStore(nullptr, nullptr, nullptr);
    }

    // The host is set before the scene loads, so the first check-in already goes to it. A failed
    // ASSERT leaves only this helper; the test body goes on.
    void start(const std::string& backend) {
        game::Manager::backendHost = backend;
        ASSERT_TRUE(engine.loadScene(scenes::kInitScene));
    }
    // Looked up anew on each call, because the menu replaces the startup scene and a kept pointer
    // could outlive its object. Null when the active scene has no "init" object.
    game::init* controller() {
        engine::GameObject* o = engine.scene()->find("init");
        return o ? o->getComponent<game::init>() : nullptr;
    }
    // Frames of 1/60 s until `done`, at most `gameSeconds` of them (and 30 s of wall time);
    // each waits a little for the answer of a request in flight.
    template <class Done>
    void runUntil(Done done, double gameSeconds) {
        const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const double end = engine.time().time() + gameSeconds;
        while (!done() && engine.time().time() < end &&
               std::chrono::steady_clock::now() < wallLimit) {
            // step() moves game time by 1/60 s however little real time has passed. Without this
            // wait the frames could use up `gameSeconds` before a real answer arrives: 10 s of
            // game time is only about 600 steps.
            if (engine.http().busy()) engine.http().wait(0.02);
            engine.step(kFrame);
        }
    }
    void runFor(double gameSeconds) {
        runUntil([] { return false; }, gameSeconds);
    }
    bool inMenu() const { return engine.activeSceneName() == scenes::sceneAfterCheckIn(); }
    std::vector<nlohmann::json> events(const std::string& ev) const {
        return testing_support::loggedEvents(engine.log().lines(), ev);
    }
    // The -1 stands for no controller, so a wait for `failures() >= 3` doesn't end just because
    // the scene has changed.
    int failures() { return controller() ? controller()->failedCheckIns() : -1; }
    // The failed check-ins' times are 2 s apart, give or take the frames of the answer.
    void expectRetriesTwoSecondsApart() {
        std::vector<double> times;
        for (const auto& r : events("request"))
            if (r["ok"] == false) times.push_back(r["t"].get<double>());
        // Starts at the second failure, so with none or one nothing is compared; callers check the
        // number of failures themselves. Failures at 2.4, 4.5 and 6.6 s give two gaps of 2.1 s,
        // which pass.
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], 2.0) << "try " << i;
            EXPECT_LE(times[i] - times[i - 1], 2.5) << "try " << i;
        }
    }
};

TEST_F(InitSceneTest, TheRealBackendChecksThePlayerInAndTheMainMenuOpens) {
    scenetest::BackendLauncher backend;
    ASSERT_NE(backend.port(), 0);
    start(backend.url());
    runUntil([&] { return inMenu(); }, 10);

    ASSERT_EQ(engine.activeSceneName(), "MainMenu");
    const auto requests = events("request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], kCheckIn);
    EXPECT_EQ(requests[0]["ok"], true);
    EXPECT_GE(requests[0]["t"].get<double>(), 2.3) << "not before the logo is in place";
    EXPECT_TRUE(events("notice").empty());
    const auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "init");
    EXPECT_EQ(scenes[1]["name"], "MainMenu");
    EXPECT_EQ(engine.screen().sleepTimeout, engine::Screen::NeverSleep)
        << "the display stays awake for the whole run";
}

TEST_F(InitSceneTest, WhileNothingListensTheNoticeStaysAndTheBackendLetsThePlayerInOnceUp) {
    const int port = scenetest::closedPort();
    start(scenetest::loopbackUrl(port));
    runUntil([&] { return failures() >= 3; }, 12);
    ASSERT_EQ(failures(), 3);
    engine::GameObject* dc = engine.scene()->find("Canvas/dc");
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(dc->activeInHierarchy());
    EXPECT_EQ(controller()->tries->text, "Trying again every 2 s (3 tries so far)");
    expectRetriesTwoSecondsApart();
    const auto notices = events("notice");
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices.back()["name"], "dc");

    // The launcher's constructor blocks until the backend listens, and no frame is stepped
    // meanwhile. Game time stands still, so the wait adds no failed tries and the next one finds
    // the server up.
    scenetest::BackendLauncher backend(port);
    ASSERT_EQ(backend.port(), port);
    bool noticeUpUntilTheEnd = true;
    runUntil(
        [&] {
            // The menu is tested first because `dc` belongs to the startup scene and must not be
            // read once that scene has been replaced.
            if (inMenu()) return true;
            noticeUpUntilTheEnd = noticeUpUntilTheEnd && dc->activeInHierarchy();
            return false;
        },
        5);
    ASSERT_TRUE(inMenu());
    EXPECT_TRUE(noticeUpUntilTheEnd);
    const auto requests = events("request");
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests.back()["ok"], true);
    for (std::size_t i = 0; i + 1 < requests.size(); ++i) EXPECT_EQ(requests[i]["ok"], false);
}

TEST_F(InitSceneTest, AnHttpErrorIsAFailedCheckInTriedAgainForAsLongAsItLasts) {
    server.reply(kCheckIn, {{500, "database down"}});
    start(server.base());
    // With the first try a little after 2.3 s and the rest about 2 s apart, they fall near 2.3,
    // 4.3, 6.3 and 8.3 s; a fifth, near 10.3 s, lies beyond the 9 s.
    runFor(9);
    EXPECT_EQ(engine.activeSceneName(), "init");
    EXPECT_EQ(failures(), 4);
    expectRetriesTwoSecondsApart();
    for (const auto& r : events("request")) EXPECT_EQ(r["error"], "HTTP 500");
    const auto received = server.received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].path, kCheckIn);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the value after `lstdate=` is left unchecked.
    EXPECT_EQ(received[0].body.rfind("id=" + game::playerinfo::userid() + "&lstdate=", 0), 0u)
        << received[0].body;
}

TEST_F(InitSceneTest, AnyAnsweredBodyLetsThePlayerThroughEvenAServersOwnErrorText) {
    // The replies are used in order, one per try. The third carries an error text as its body, but
    // its status is 200, so it counts as answered.
    server.reply(kCheckIn, {{500, "oops"}, {404, "no such page"}, {200, "error: try later"}});
    start(server.base());
    runUntil([&] { return inMenu(); }, 12);
    ASSERT_TRUE(inMenu());
    const auto requests = events("request");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["error"], "HTTP 500");
    EXPECT_EQ(requests[1]["error"], "HTTP 404");
    EXPECT_EQ(requests[2]["ok"], true);
}

}  // namespace
