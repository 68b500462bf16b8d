// Pieces knocked back while other things go on: a turn that begins before the walk back has
// ended, and two pieces pushed back from one square.

#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// On map 0 square 55 is normal, 50 (five behind) a shortcut and 47 a snake; seats parked on
// 49 and 48 leave 46 as the first free normal square behind 55: a walk of nine squares.
constexpr int kStruck = 55;

int countOf(const Match& m, const std::string& ev, int seat) {
    int n = 0;
    for (auto& e : m.events(ev))
        if (e["seat"] == seat) ++n;
    return n;
}
}  // namespace

// Seat 3 lands on seat 0's square and knocks it back nine squares; seat 0's turn then begins
// while its piece is still walking back, and seat 0 throws and chooses at once, as a quick
// player does.
TEST(KnockBackTest, ATurnBegunDuringTheWalkBackMovesAfterItAndPasses) {
    Match m;
    m.start(json{{"scene", "GameScene_0"},
                 {"seats",
                  {{{"square", kStruck}, {"caught", true}, {"computer", false}},
                   {{"square", 49}, {"caught", true}, {"computer", true}},
                   {{"square", 48}, {"caught", true}, {"computer", true}},
                   {{"square", kStruck - 3}, {"frozen", true}, {"computer", true}}}},
                 {"throws", {{3, 3}, {2, 1}}},
                 {"choices", {0}}});
    bool walkingAtTurnStart = false, choseWhileWalking = false;
    ASSERT_TRUE(m.runUntil(
        [&] {
            if (countOf(m, "turn", 0) == 1 && m.seat(0).Attacked) walkingAtTurnStart = true;
            const bool chosen = countOf(m, "choose", 0) == 1;
            if (chosen && m.seat(0).Attacked) choseWhileWalking = true;
            return chosen;
        },
        60));
    ASSERT_TRUE(walkingAtTurnStart) << "the scenario must start seat 0's turn during its walk";
    ASSERT_TRUE(choseWhileWalking) << "and seat 0 must choose before the walk ends";

    ASSERT_TRUE(m.runUntil([&] { return countOf(m, "turn", 1) >= 1; }, 30))
        << "the turn never passed: the move ended inside the walk back";
    EXPECT_EQ(m.events("knock")[0]["steps"], 9);
    auto steps = m.stepsOf(0);
    ASSERT_GE(steps.size(), 11u);
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 11),
              (std::vector<int>{54, 53, 52, 51, 50, 49, 48, 47, 46, 47, 48}))
        << "the walk back ends on 46 and the chosen 2 is walked from there";
    json firstLanding;
    for (auto& e : m.events("land"))
        if (e["seat"] == 0 && firstLanding.is_null()) firstLanding = e;
    EXPECT_EQ(firstLanding["square"], 48);
}

// Seat 0 lands on 55 where seats 1 and 2 stand. The second piece is counted 1.5 s after the
// first, while the first is still on its way to 49.
TEST(KnockBackTest, TwoPiecesPushedBackFromOneSquareEndOnDifferentSquares) {
    Match m;
    m.start(json{{"scene", "GameScene_0"},
                 {"seats",
                  {{{"square", kStruck - 3}, {"frozen", true}, {"computer", false}},
                   {{"square", kStruck}, {"computer", true}},
                   {{"square", kStruck}, {"computer", true}},
                   {{"computer", true}}}},
                 {"throws", {{3, 1}}},
                 {"choices", {0}}});
    ASSERT_TRUE(m.runUntil([&] { return m.events("knock").size() >= 2; }, 30));
    ASSERT_NE(m.seat(1).lastPoint, 49) << "the first piece was counted while still walking";
    ASSERT_TRUE(m.runUntil([&] { return !m.seat(1).Attacked && !m.seat(2).Attacked; }, 30));
    EXPECT_EQ(m.seat(1).lastPoint, 49);
    EXPECT_EQ(m.seat(2).lastPoint, 48) << "the second piece stops behind the first";
    auto knocks = m.events("knock");
    EXPECT_EQ(knocks[0]["steps"], 6);
    EXPECT_EQ(knocks[1]["steps"], 7);
}

// A piece on 99 is being knocked back to 90 when its seat throws 6 and 5: both would pass the
// end from 99, neither does from 90, where the piece stands when it moves.
TEST(KnockBackTest, ThrowsDuringTheWalkBackAreMeasuredFromWhereThePieceStops) {
    Match m;
    m.start(json{{"scene", "GameScene_0"}, {"seats", {{{"square", 99}, {"computer", false}}}}});
    game::player& p = m.seat(0);
    ASSERT_EQ(m.manager().turn, 0);
    m.dice().dice_0_num = 6;
    m.dice().dice_1_num = 5;
    EXPECT_TRUE(m.dice().bothTooHigh()) << "from 99 both pass the end";
    p.Attacked = true;
    p.knockedBackTo = 90;
    EXPECT_FALSE(m.dice().bothTooHigh()) << "measured from the square the piece was leaving";
}
