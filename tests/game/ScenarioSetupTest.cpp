// What a scenario sets up before the first turn: seats placed on shortcut and branch squares
// as if they had walked there, a seat out of time-outs, and the fallback mode's coins.

#include "support/MatchFixture.hpp"

using namespace gametest;
using game::items;
using nlohmann::json;

namespace {
json seatZeroOn(int mapid, int square, json throws) {
    return json{{"scene", "GameScene_" + std::to_string(mapid)},
                {"seats", {{{"square", square}}, json::object(), json::object(), json::object()}},
                {"throws", throws},
                {"stopAfterTurns", 1}};
}

int firstBranchSquareOf(int mapid, items kind) {
    for (const auto& sq : board(mapid).squares)
        if (sq.id >= 1000 && sq.item == static_cast<int>(kind)) return sq.id;
    return -1;
}

std::vector<int> valuesOf(const Match& m, const std::string& ev) {
    std::vector<int> out;
    for (auto& e : m.events(ev)) out.push_back(e["new"].get<int>() - e["old"].get<int>());
    return out;
}
}  // namespace

// The first step from the placed square is the one a piece that had walked there would take.
TEST(ScenarioSetupTest, APlacedPieceGoesOnAsIfItHadWalkedThere) {
    struct Case {
        int mapid;
        int square;
        int firstStep;
    };
    std::vector<Case> cases;
    for (int map = 0; map < 3; ++map) {
        const int entry = firstSquareOf(map, items::cutWay);
        ASSERT_GT(entry, 0);
        cases.push_back({map, entry, board(map).square(entry)->posNumber});
        const int junction = firstBranchSquareOf(map, items::cutWayPoint);
        ASSERT_GT(junction, 0);
        cases.push_back({map, junction, board(map).square(junction)->posNumber});
    }
    const int plainBranch = firstBranchSquareOf(1, items::normal);
    ASSERT_GT(plainBranch, 0);
    cases.push_back({1, plainBranch, plainBranch + 1});
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.mapid) + ", square " + std::to_string(c.square));
        Match m;
        m.start(seatZeroOn(c.mapid, c.square, json{{1, 1}}));
        ASSERT_TRUE(m.runUntil([&] { return !m.stepsOf(0).empty(); }, 10));
        EXPECT_EQ(m.stepsOf(0).front(), c.firstStep);
    }
}

TEST(ScenarioSetupTest, ASeatWithoutTimeOutsIsMarkedAndSkipped) {
    Match m;
    m.start(
        json{{"scene", "GameScene_0"},
             {"seats", {{{"timeouts", 0}}, {{"timeouts", 1}}, json::object(), json::object()}}});
    const game::player& seat = m.seat(0);
    ASSERT_TRUE(seat.state);
    EXPECT_TRUE(seat.state->gameObject().activeInHierarchy());
    EXPECT_EQ(seat.state->sprite.path, "Textures/ui/dc") << "as after a third time-out";
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_FALSE(seat.reamintimeImg[k]->gameObject().activeSelf()) << k;
    EXPECT_FALSE(m.seat(1).state->gameObject().activeInHierarchy()) << "one time-out left";
    ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(1); }, 10));
    ASSERT_FALSE(m.events("pass").empty());
    EXPECT_EQ(m.events("pass").front()["seat"], 0);
    EXPECT_EQ(m.events("pass").front()["reason"], "out of time-outs");
    EXPECT_EQ(m.events("turn").front()["seat"], 1);
}

// The fallback charges the fee at the start and pays the prize to a winning seat 0; offline
// play moves no coins. Every match counts a win or a loss.
TEST(ScenarioSetupTest, TheFallbackChargesTheFeeAndPaysThePrize) {
    const int end = board(0).endpoint, fee = board(0).fee, prize = board(0).prize;
    struct Case {
        const char* mode;
        bool seat0Wins;
        std::vector<int> coins;
    };
    const Case cases[] = {
        {"fallback", true, {-fee, prize}},
        {"fallback", false, {-fee}},
        {"offline", true, {}},
        {"offline", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.seat0Wins ? " won" : " lost"));
        Match m;
        // The winner stands three squares before the end and throws a 3.
        json winner{{"square", end - 3}};
        json seats = c.seat0Wins
                         ? json{winner, json::object(), json::object(), json::object()}
                         : json{{{"turns", {"none"}}}, winner, json::object(), json::object()};
        m.start(json{
            {"scene", "GameScene_0"}, {"mode", c.mode}, {"seats", seats}, {"throws", {{3, 3}}}});
        const int before = game::playerinfo::coin();
        ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 60));
        EXPECT_EQ(m.manager().winnerId, c.seat0Wins ? 0 : 1);
        EXPECT_EQ(valuesOf(m, "coins"), c.coins);
        int paid = 0;
        for (int v : c.coins) paid += v;
        EXPECT_EQ(game::playerinfo::coin(), before + paid);
        EXPECT_EQ(valuesOf(m, c.seat0Wins ? "wins" : "losses"), std::vector<int>{1});
        EXPECT_TRUE(m.events(c.seat0Wins ? "losses" : "wins").empty());
        if (!c.coins.empty()) {
            EXPECT_EQ(m.events("coins").front()["old"], before);
        }
    }
}
