// The turn cycle: the first pips, the hand-over, the dice end-square tests and the timer.

#include <cmath>

#include "engine/core/Camera.hpp"
#include "presentation/Scaler.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Pads the list to four seats, so a test passes just the details it needs for seat 0, such as its
// start square. Because only the "computer" key is written, other keys already in an entry
// survive.
json humanSeat0(json seats = json::array()) {
    while (seats.size() < 4) seats.push_back(json::object());
    seats[0]["computer"] = false;
    for (int s = 1; s < 4; ++s) seats[s]["computer"] = true;
    return seats;
}
}  // namespace

// With throw {4, 1} and choice 0 the piece walks the 4 first. It starts off the board, so the
// first pip is spent on entering square 0 and the landing is on 3, not 4.
TEST(TurnFlowTest, AFreshPieceWalksOntoSquareZeroWithItsFirstPip) {
    Match m;
    m.start(json{{"scene", "GameScene_0"},
                 {"seats", humanSeat0()},
                 {"throws", {{4, 1}}},
                 {"choices", {0}},
                 {"stopAfterTurns", 1}});
    ASSERT_TRUE(m.runUntil([&] { return !m.events("land").empty(); }, 30));
    auto steps = m.stepsOf(0);
    // The range below reads four entries, so a shorter list has to stop the test here. More
    // entries are fine, since the second die may already be walking.
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(m.events("land").front()["square"], 3);
}

TEST(TurnFlowTest, TurnsGoRoundInSeatOrderFromSeatZero) {
    Match m(3);
    m.start(json{
        {"scene", "GameScene_0"},
        {"seats",
         {{{"computer", true}}, {{"computer", true}}, {{"computer", true}}, {{"computer", true}}}},
        {"throws", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}}});
    // Five turns are the fewest that show the order wrapping from seat 3 back to seat 0.
    ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(5); }, 120));
    std::vector<int> order;
    for (auto& e : m.events("turn")) order.push_back(e["seat"]);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5),
              (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(m.events("start").size(), 1u);
    EXPECT_NEAR(m.events("turn").front()["t"].get<double>(), 3.5, 0.05)
        << "an offline match starts 3.5 s after the scene";
}

TEST(TurnFlowTest, BothDiceTooHighPassAfterHalfASecond) {
    const int end = board(0).endpoint;
    Match m;
    // Three squares are left before the end, so a 4 and a 5 both overshoot and there is no die to
    // choose.
    m.start(json{{"scene", "GameScene_0"},
                 {"seats", humanSeat0(json{{{"square", end - 3}}})},
                 {"throws", {{4, 5}}},
                 {"stopAfterTurns", 1}});
    ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(2); }, 30));
    auto passes = m.events("pass");
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(passes[0]["reason"], "dice too high");
    auto thrown = m.events("throw").front()["t"].get<double>();
    // The gap also contains the roll itself, which is why this is a lower bound and not an exact
    // time.
    EXPECT_GT(passes[0]["t"].get<double>() - thrown, 0.5) << "the dice roll, then 0.5 s";
    EXPECT_TRUE(m.stepsOf(0).empty());
}

TEST(TurnFlowTest, ChoosingTheTooHighDiePassesAndTheOtherWins) {
    const int end = board(0).endpoint;
    // The choice is an index into the throw {3, 6}. From three squares before the end, index 0
    // walks the 3 exactly onto the end square, while index 1 picks the 6 and overshoots.
    struct Case {
        int choice;
        bool wins;
    };
    for (Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.choice);
        Match m;
        m.start(json{{"scene", "GameScene_0"},
                     {"seats", humanSeat0(json{{{"square", end - 3}}})},
                     {"throws", {{3, 6}}},
                     {"choices", {c.choice}}});
        // A win ends the match without a second turn and a pass leads to one, so waiting for
        // either lets both cases share the loop.
        ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd || m.turnsBegun(2); }, 30));
        EXPECT_EQ(m.manager().GameEnd, c.wins);
        if (c.wins) {
            EXPECT_EQ(m.manager().winnerId, 0);
            EXPECT_EQ(game::playerinfo::WinCount(), 1);
            EXPECT_EQ(game::playerinfo::coin(), 300) << "an offline win pays nothing";
        } else {
            EXPECT_EQ(m.events("pass").front()["reason"], "die too high");
        }
    }
}

TEST(TurnFlowTest, AnIdleSeatTimesOutThreeTimesThenIsSkipped) {
    Match m;
    m.start(json{{"scene", "GameScene_0"}, {"seats", humanSeat0()}});
    m.engine.scene()->destroy(*m.engine.scene()->find("ScenarioDriver"));  // nobody presses
    ASSERT_TRUE(m.runUntil([&] { return m.events("timeout").size() == 1; }, 40));
    // The limit is measured from the start of the turn, not of the scene, because the match takes
    // a few seconds to begin.
    const double firstTurn = m.events("turn").front()["t"].get<double>();
    EXPECT_NEAR(m.events("timeout")[0]["t"].get<double>() - firstTurn, 20.0, 0.1);
    EXPECT_TRUE(m.engine.resources().wasRequested("Textures/ui/nonity/0"))
        << "the hint shows once half the time is gone";
    auto skipped = [&] {
        for (auto& e : m.events("pass"))
            if (e["seat"] == 0 && e["reason"] == "out of time-outs") return true;
        return false;
    };
    // The long limit leaves room for three full waits of 20 s plus the computer seats' turns in
    // between.
    ASSERT_TRUE(m.runUntil(skipped, 600)) << "the turn after the third time-out is skipped";
    EXPECT_EQ(m.seat(0).remaintime, 0);
    // The skipped turn logs a pass and no fourth time-out, so the count stays at three.
    EXPECT_EQ(m.events("timeout").size(), 3u);
    EXPECT_TRUE(m.engine.resources().wasRequested("Textures/ui/dc"));
}

// The camera closes in on the seat whose turn it is by a share of the remaining way each frame;
// a long frame (a hitch, a skipped stretch of a fast run) must land on the goal, not swing past.
TEST(TurnFlowTest, TheCameraEasesTowardsTheTurnAndALongFrameDoesNotOvershoot) {
    Match m;
    m.start(json{{"scene", "GameScene_0"}, {"seats", humanSeat0()}, {"throws", {{1, 1}}}});
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 10));
    ASSERT_TRUE(m.manager().zoom);
    engine::Camera& cam = *m.manager().mycamera;
    const float goal = game::scaler::camsize - 1.1f;
    const float before = cam.orthographicSize;
    m.engine.step(kFrame);
    const float eased = cam.orthographicSize;
    // Distances are compared without sign, so this holds whether the view has to shrink or grow to
    // reach the goal.
    EXPECT_LT(std::fabs(eased - goal), std::fabs(before - goal)) << "one frame: closer";
    EXPECT_GT(std::fabs(eased - goal), 0.0f) << "but not there yet";

    m.engine.step(2.0f);
    EXPECT_NEAR(cam.orthographicSize, goal, 1e-4f);
    // It follows the piece at the start pad no further out than the board's own edge.
    const engine::Vec3 at = cam.gameObject().position();
    const engine::Rect board = cam.gameObject().getComponent<game::scaler>()->board;
    // The orthographic size is half the view's height, so the width follows from the 720 by 1280
    // portrait shape: a size of 4 would give a half width of 2.25.
    const float halfWidth = cam.orthographicSize * 720.0f / 1280.0f;
    // The left edge of the view rests exactly on the board's left edge, which shows that the
    // clamp, not the piece, decides the position here.
    EXPECT_NEAR(at.x - halfWidth, board.min.x, 1e-3f);
    EXPECT_LE(at.x + halfWidth, board.max.x);
    EXPECT_NEAR(at.z, -10.0f, 1e-4f);
}
