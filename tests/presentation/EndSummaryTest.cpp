// The end panel's account: the dice tally, the finishing order and the bar heights.

#include <gtest/gtest.h>

#include "presentation/EndScreen.hpp"
#include "presentation/EndSummary.hpp"

using game::DiceTally;
using game::EndScreen;
using game::EndSummary;

// Seat 0 throws a double 3 and then 1 and 6. The double counts twice for the face 3 but as one
// throw. Two throws are four dice, so a fair share is 4/6 for each face, and a seat without throws
// has a share of 0.
TEST(DiceTallyTest, CountsBothDiceOfEveryThrowPerSeat) {
    DiceTally t;
    t.record(0, 3, 3);
    t.record(0, 1, 6);
    t.record(2, 6, 5);
    EXPECT_EQ(t.throws(0), 2);
    EXPECT_EQ(t.count(0, 3), 2);
    EXPECT_EQ(t.count(0, 1), 1);
    EXPECT_EQ(t.count(0, 6), 1);
    EXPECT_EQ(t.count(0, 2), 0);
    EXPECT_EQ(t.throws(2), 1);
    EXPECT_EQ(t.count(2, 6), 1);
    EXPECT_EQ(t.throws(1), 0);
    EXPECT_DOUBLE_EQ(t.expectedPerFace(0), 4.0 / 6);
    EXPECT_DOUBLE_EQ(t.expectedPerFace(1), 0);
}

TEST(DiceTallyTest, ValuesAndSeatsOutOfRangeAreNotCounted) {
    DiceTally t;
    t.record(-1, 2, 2);
    t.record(4, 2, 2);
    // One bad die on either side, 0 as the first and 7 as the second. The good 3 beside it must
    // not be counted either.
    t.record(1, 0, 3);
    t.record(1, 3, 7);
    // Also asks for seats -1 and 4, which must answer 0 rather than read outside the table.
    for (int s = -1; s <= 4; ++s) EXPECT_EQ(t.throws(s), 0) << s;
    EXPECT_EQ(t.count(1, 3), 0) << "a throw with one bad value counts neither die";
    EXPECT_EQ(t.count(1, 0), 0);
    EXPECT_EQ(t.count(1, 7), 0);
}

TEST(EndSummaryTest, RankingPutsTheWinnerFirstThenTheFurthestWithSeatOrderOnTies) {
    struct Case {
        const char* why;
        int winner;
        std::array<int, 4> progress;
        std::array<int, 4> order;
    };
    const Case cases[] = {
        {"by progress", 2, {10, 40, 100, 70}, {2, 3, 1, 0}},
        {"the winner first even if behind in number", 3, {90, 95, 97, 60}, {3, 2, 1, 0}},
        {"equal progress keeps seat order", 1, {30, 100, 30, 30}, {1, 0, 2, 3}},
        {"never moved comes last", 0, {100, -1, 5, -1}, {0, 2, 1, 3}},
        {"no winner: by progress only", -1, {5, 50, 20, 50}, {1, 3, 2, 0}},
    };
    // In the first case seat 2 leads as the winner, then 70, 40 and 10 give seats 3, 1 and 0. In
    // the second, seat 3 leads with only 60 because winning outranks progress. A winner of -1
    // matches no seat, so progress alone decides, and the two seats at 50 keep their order 1, 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EndSummary s;
        s.winner = c.winner;
        for (std::size_t i = 0; i < 4; ++i) s.seats[i].progress = c.progress[i];
        EXPECT_EQ(s.ranking(), c.order);
    }
}

TEST(EndScreenTest, BarsScaleToTheLargerOfTheTopCountAndTheFairCount) {
    DiceTally t;
    for (int i = 0; i < 3; ++i) t.record(0, 6, 6);  // six sixes in three throws: fair is 1
    // The scale leaves headroom: the larger of the two counts reaches 1/1.2 of the full bar
    // height.
    const float top = EndScreen::kBarHeight / 1.2f;
    EXPECT_FLOAT_EQ(EndScreen::barHeight(t, 0, 6), top);
    EXPECT_FLOAT_EQ(EndScreen::barHeight(t, 0, 1), 0);
    // The top count is 6 and the fair count 1, so the fair line stands at a sixth of the tallest
    // bar.
    EXPECT_FLOAT_EQ(EndScreen::fairHeight(t, 0), top / 6);
    t.record(1, 1, 2);  // two dice, fair count 1/3 each: the counts of 1 stand above it
    EXPECT_FLOAT_EQ(EndScreen::barHeight(t, 1, 1), top);
    // Here the top count is 1 and the fair count 1/3.
    EXPECT_FLOAT_EQ(EndScreen::fairHeight(t, 1), top / 3);
    // With no dice both counts are 0, and the height must come out as 0 and not as a division by
    // zero.
    EXPECT_FLOAT_EQ(EndScreen::barHeight(t, 2, 1), 0) << "a seat that never threw";
    EXPECT_FLOAT_EQ(EndScreen::fairHeight(t, 2), 0);
}
