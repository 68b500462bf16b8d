// The autopilot plays this device's seat as a person would: through the dice's own presses,
// after a pause, so online its throws and choices go out over the relay.

#include "game/Autopilot.hpp"

#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Adds an autopilot to the running scene, so the match has to be started first, and hands it the
// manager it works with.
game::Autopilot& fly(Match& m) {
    auto& pilot = m.engine.scene()->create("Autopilot").addComponent<game::Autopilot>();
    pilot.manager = &m.manager();
    return pilot;
}
}  // namespace

TEST(AutopilotTest, PlaysTheLocalSeatOfAnOfflineMatchToTheEnd) {
    Match m(5);
    m.start(json{{"scene", "GameScene_2"}});
    fly(m);
    ASSERT_FALSE(m.seat(0).AI) << "a person's seat, played by the autopilot";
    ASSERT_TRUE(m.runSkippingIdleFrames([&] { return m.manager().GameEnd; }));
    int throws = 0;
    // The comparison counts as 1 for a throw of seat 0 and as 0 for the other seats.
    for (auto& e : m.events("throw")) throws += e["seat"] == 0;
    EXPECT_GT(throws, 5);
    EXPECT_GT(m.stepsOf(0).size(), 10u);
}

TEST(AutopilotTest, OnlineItSendsTheThrowAndTheChoiceAndWaitsForTheRelay) {
    Match m;
    m.start(json{{"scene", "GameScene_0"}, {"throws", {{4, 2}}}});
    m.engine.scene()->destroy(*m.engine.scene()->find("ScenarioDriver"));
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
    game::Manager::onlinemode = true;
    game::Manager::Aimode = false;
    game::Server::Myturn = 0;
    fly(m);
    auto& sent = m.manager().server->sent;
    // Gives the newest message that starts with the prefix, or an empty string if there is none;
    // rfind(prefix, 0) can match only at the very start.
    auto last = [&](const char* prefix) {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return *it;
        return std::string();
    };
    m.runFor(0.3);
    EXPECT_EQ(last("dth#"), "") << "a person pauses before throwing";
    m.runFor(1.0);
    EXPECT_EQ(last("dth#"), "dth#0#4#2");
    m.runFor(3);
    EXPECT_EQ(last("dfp#"), "") << "nothing to choose until the throw is relayed back";
    // Plays the relay's part: the throw that went out as dth#0#4#2 comes back as dicethrow(0, 4,
    // 2), after which the autopilot has something to choose.
    m.manager().startRoutine(m.dice().dicethrow(0, 4, 2));
    ASSERT_TRUE(m.runUntil([&] { return !last("dfp#").empty(); }, 6));
    EXPECT_EQ(m.seat(0).remainStep, 0) << "the choice waits for the relay too";
    // The mode flags are static and outlive this match, so later tests in the same process would
    // otherwise start online.
    game::Manager::onlinemode = false;
    game::Manager::Aimode = true;
}
