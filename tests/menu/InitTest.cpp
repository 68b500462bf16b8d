// The startup scene's controller on its own: the logo's slide, when the check-in starts, and
// what a failing check-in shows. No backend answers here (an engine's own web client fails
// every request), so each check-in fails; the way through to the next scene is tried against
// real servers in the scene tests.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoggedEvents.hpp"
#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Text.hpp"
#include "menu/init.hpp"
#include "profile/playerinfo.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct InitTest : ::testing::Test {
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;
    game::init* controller = nullptr;
    engine::GameObject* logo = nullptr;

    InitTest() { game::playerinfo::useStore(&store, &engine.random(), &engine.clock()); }
    ~InitTest() override { game::playerinfo::useStore(nullptr, nullptr, nullptr); }

    // The startup scene as its data makes it, with the logo starting at height `logoY`.
    void open(float logoY) {
        engine.registerScene("Next", [](engine::Scene&) {});
        engine.registerScene("init", [this, logoY](engine::Scene& s) {
            logo = &s.create("logo");
            logo->setLocalPosition({0.3f, logoY, 0});
            engine::GameObject& dc = s.create("dc");
            engine::GameObject& tries = s.create("tries", &dc);
            dc.setActive(false);
            controller = &s.create("init").addComponent<game::init>();
            controller->logo = logo;
            controller->dc = &dc;
            controller->tries = &tries.addComponent<engine::Text>(std::string{});
            controller->leave = [this] { engine.loadScene("Next"); };
        });
        engine.log().openInMemory();
        engine.loadScene("init");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    std::vector<nlohmann::json> events(const std::string& ev) const {
        return testing_support::loggedEvents(engine.log().lines(), ev);
    }
    bool dcShown() const { return controller->dc->activeSelf(); }
};

TEST_F(InitTest, ALogoAtOrBelowItsPlaceStaysAndTheCheckInStartsOnTheFirstFrame) {
    for (const float y : {game::init::kLogoRestY, 1.0f, -4.0f}) {
        SCOPED_TRACE(y);
        open(y);
        frames(1);
        EXPECT_TRUE(controller->flag_logo);
        EXPECT_EQ(logo->position().y, y);
        EXPECT_EQ(logo->position().x, 0.3f);
        frames(1);  // the check-in's answer comes in the next frame's network phase
        EXPECT_EQ(events("request").size(), 1u);
        engine.log().openInMemory();
    }
}

TEST_F(InitTest, TheLogoSlidesTwoUnitsASecondAndOverShootsOnceBeforeTheCheckInStarts) {
    const float step = game::init::kLogoSpeed * kFrame;
    open(game::init::kLogoRestY + 1.5f * step);  // in place after two frames' moves
    frames(1);
    EXPECT_NEAR(logo->position().y, game::init::kLogoRestY + 0.5f * step, 1e-5);
    EXPECT_FALSE(controller->flag_logo);
    frames(1);  // still above its place at the start of the frame: it moves once more
    EXPECT_NEAR(logo->position().y, game::init::kLogoRestY - 0.5f * step, 1e-5);
    EXPECT_FALSE(controller->flag_logo) << "the check-in starts on the following frame";
    frames(1);
    EXPECT_TRUE(controller->flag_logo);
    EXPECT_NEAR(logo->position().y, game::init::kLogoRestY - 0.5f * step, 1e-5);
    EXPECT_EQ(logo->position().x, 0.3f) << "only its height changes";
    frames(60);
    EXPECT_NEAR(logo->position().y, game::init::kLogoRestY - 0.5f * step, 1e-5);
}

TEST_F(InitTest, ASceneWithoutALogoChecksInAtOnce) {
    open(6);
    controller->logo = nullptr;
    frames(1);
    EXPECT_TRUE(controller->flag_logo);
    frames(1);
    EXPECT_EQ(events("request").size(), 1u);
}

TEST_F(InitTest, TheDisplayIsKeptAwakeFromTheStart) {
    EXPECT_EQ(engine.screen().sleepTimeout, engine::Screen::SystemSetting);
    open(5);
    frames(1);
    EXPECT_EQ(engine.screen().sleepTimeout, engine::Screen::NeverSleep);
}

TEST_F(InitTest, AFailedCheckInShowsTheNoticeLogsTheErrorAndTriesAgainEveryTwoSeconds) {
    open(game::init::kLogoRestY);
    testing::internal::CaptureStderr();
    frames(1);
    EXPECT_FALSE(dcShown()) << "hidden until a check-in fails";
    frames(1);
    EXPECT_TRUE(dcShown());
    EXPECT_EQ(controller->tries->text, "Trying again every 2 s (1 try so far)");
    frames(60 * 7);
    const std::string errors = testing::internal::GetCapturedStderr();

    const auto requests = events("request");
    ASSERT_EQ(requests.size(), 4u);  // the first, then one every 2 s and a frame or two
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i]["path"], "/pelion/db/morvalenet/updateuserdate.php");
        EXPECT_EQ(requests[i]["ok"], false);
        EXPECT_EQ(requests[i]["error"], "no network");
        if (i == 0) continue;
        const double gap = requests[i]["t"].get<double>() - requests[i - 1]["t"].get<double>();
        EXPECT_GE(gap, 2.0);
        EXPECT_LE(gap, 2.0 + 3 * kFrame);
    }
    const auto notices = events("notice");
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices.back()["name"], "dc");
    EXPECT_EQ(notices.back()["failures"], 4);
    EXPECT_TRUE(dcShown()) << "it stays up while the check-in fails";
    EXPECT_EQ(controller->tries->text, "Trying again every 2 s (4 tries so far)");
    EXPECT_EQ(controller->failedCheckIns(), 4);
    EXPECT_EQ(engine.activeSceneName(), "init") << "nobody gets past without a check-in";
    std::size_t logged = 0;
    for (auto at = errors.find("no network"); at != std::string::npos;
         at = errors.find("no network", at + 1))
        ++logged;
    EXPECT_EQ(logged, 4u) << errors;
}

TEST_F(InitTest, GoLeavesHalfASecondAfterItIsCalled) {
    open(6);  // the logo is still sliding, so no check-in is under way
    frames(1);
    controller->startRoutine(controller->go());
    frames(29);
    EXPECT_EQ(engine.activeSceneName(), "init");
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "Next");
}

}  // namespace
