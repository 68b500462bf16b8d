// The hand-over passing over seats that cannot play: caught seats are freed by being passed
// over, seats out of time-outs never play again, and a match nobody can play ends.

#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
struct PassOverCase {
    const char* name;
    std::vector<json> seats;  // four seat setups
    int firstToPlay;          // -1: nobody can play, the match ends
    std::vector<std::string> passes;
};

void PrintTo(const PassOverCase& c, std::ostream* os) {
    *os << c.name;
}

json scenarioOf(const PassOverCase& c) {
    json seats = json::array();
    for (const auto& s : c.seats) {
        json seat = s;
        seat["computer"] = true;
        seats.push_back(seat);
    }
    return json{{"scene", "GameScene_0"}, {"seats", seats}};
}

const json kCaught{{"caught", true}};
const json kTimedOut{{"timeouts", 0}};
const json kFree = json::object();

std::vector<std::string> passReasons(const Match& m) {
    std::vector<std::string> out;
    for (auto& e : m.events("pass")) out.push_back(e["reason"]);
    return out;
}
}  // namespace

class PassOver : public ::testing::TestWithParam<PassOverCase> {};

TEST_P(PassOver, TheFirstSeatThatCanPlayGetsTheTurnOrTheMatchEnds) {
    const PassOverCase& c = GetParam();
    Match m;
    m.start(scenarioOf(c));
    // A bounded run: the old hand-over never came back from the first turn start.
    ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(1) || m.manager().GameEnd; }, 30));
    EXPECT_EQ(passReasons(m), c.passes);
    if (c.firstToPlay >= 0) {
        EXPECT_FALSE(m.manager().GameEnd);
        EXPECT_EQ(m.events("turn").at(0)["seat"], c.firstToPlay);
        EXPECT_EQ(m.manager().turn, c.firstToPlay);
    } else {
        EXPECT_TRUE(m.manager().GameEnd);
        EXPECT_EQ(m.manager().winnerId, -1);
        ASSERT_EQ(m.events("end").size(), 1u);
        EXPECT_EQ(m.events("end")[0]["winner"], -1);
        EXPECT_EQ(m.manager().turnsPlayed, 0);
        EXPECT_EQ(game::playerinfo::LoseCount(), 1) << "nobody won, so the player lost";
    }
}

const std::string kC = "caught", kT = "out of time-outs";
INSTANTIATE_TEST_SUITE_P(
    Seats, PassOver,
    ::testing::Values(
        PassOverCase{"AllCaught", {kCaught, kCaught, kCaught, kCaught}, 0, {kC, kC, kC, kC}},
        PassOverCase{"AllOutOfTimeOuts",
                     {kTimedOut, kTimedOut, kTimedOut, kTimedOut},
                     -1,
                     {kT, kT, kT, kT, kT, kT, kT, kT}},
        PassOverCase{"OneCaughtTheRestOutOfTimeOuts",
                     {kTimedOut, kTimedOut, kCaught, kTimedOut},
                     2,
                     {kT, kT, kC, kT, kT, kT}},
        PassOverCase{
            "OnlyTheLastSeatCanPlay", {kTimedOut, kCaught, kCaught, kFree}, 3, {kT, kC, kC}}),
    [](const auto& param) { return std::string(param.param.name); });

// The usual way there: the one seat with a time-out left lets its timer run out.
TEST(HandOverTest, TheLastTimeOutLeftEndsTheMatchWithNoWinner) {
    Match m;
    m.start(json{{"scene", "GameScene_0"},
                 {"seats",
                  {{{"timeouts", 1}, {"computer", false}},
                   {{"timeouts", 0}, {"computer", true}},
                   {{"timeouts", 0}, {"computer", true}},
                   {{"timeouts", 0}, {"computer", true}}}}});
    // Nobody presses seat 0's dice: its scenario driver is taken away.
    if (auto* driver = m.engine.scene()->find("ScenarioDriver")) driver->setActive(false);
    ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 60))
        << "after the time-out the hand-over must end the match, not spin";
    EXPECT_EQ(m.events("timeout").size(), 1u);
    EXPECT_EQ(m.events("turn").size(), 1u);
    EXPECT_EQ(m.manager().winnerId, -1);
    EXPECT_EQ(m.events("end").size(), 1u);
}
