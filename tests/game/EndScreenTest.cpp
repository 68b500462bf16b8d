// What the end of a match shows: the winner, every seat's place and dice, and a board at rest
// behind the panel; and how far along a piece counts for the places.

#include "game/SeatProgress.hpp"
#include "presentation/EndScreen.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Seats 1 to 3 stand so close to the end that every throw of theirs is too high; seat 0
// throws once too high and then walks in.
struct ScriptedEnd : ::testing::Test {
    Match m;
    int end = board(0).endpoint;

    void SetUp() override {
        json seats = json::array({{{"square", end - 3}, {"computer", true}},
                                  {{"square", end - 2}, {"computer", true}},
                                  {{"square", end - 1}, {"computer", true}},
                                  {{"square", end - 4}, {"computer", true}}});
        m.start(json{{"scene", "GameScene_0"},
                     {"seats", seats},
                     {"throws", {{4, 5}, {5, 6}, {5, 6}, {5, 6}, {3, 3}}}});
        ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 120));
        ASSERT_EQ(m.manager().winnerId, 0);
    }
    game::EndScreen& screen() {
        auto* o = m.engine.scene()->find("/Canvas/endObj/bg/summary");
        return *o->getComponent<game::EndScreen>();
    }
};
}  // namespace

TEST_F(ScriptedEnd, TheTallyHoldsEveryDieEachSeatThrew) {
    const game::DiceTally& t = m.dice().tally;
    EXPECT_EQ(t.throws(0), 2);
    EXPECT_EQ(t.count(0, 3), 2);
    EXPECT_EQ(t.count(0, 4), 1);
    EXPECT_EQ(t.count(0, 5), 1);
    for (int s = 1; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(t.throws(s), 1);
        EXPECT_EQ(t.count(s, 5), 1);
        EXPECT_EQ(t.count(s, 6), 1);
        EXPECT_EQ(t.count(s, 1), 0);
    }
}

TEST_F(ScriptedEnd, ThePanelShowsTheWinnerAndTheSeatsInFinishingOrder) {
    game::EndScreen& s = screen();
    EXPECT_EQ(s.winnerName->text, game::Server::username[0]);
    EXPECT_TRUE(s.winnerAvatar->sprite);
    // The winner, then by how far each piece got: end - 1, end - 2, end - 4.
    const std::array<int, 4> order{0, 2, 1, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto seat = static_cast<std::size_t>(order[i]);
        EXPECT_EQ(s.rows[i].name->text, game::Server::username[seat]);
        EXPECT_EQ(s.rows[i].throws->text, i == 0 ? "2 throws" : "1 throw");
    }
    EXPECT_EQ(s.rows[0].where->text, "reached the end");
    EXPECT_EQ(s.rows[1].where->text, "on square " + std::to_string(end - 1));
    // The winner's threes stand tallest; a face never thrown shows no bar.
    auto height = [](engine::Image* bar) {
        return bar->gameObject().getComponent<engine::RectTransform>()->sizeDelta().y;
    };
    EXPECT_GT(height(s.rows[0].bars[2]), height(s.rows[0].bars[3]));
    EXPECT_EQ(height(s.rows[0].bars[0]), 0);
    EXPECT_TRUE(s.rows[0].fair->gameObject().activeSelf());
}

TEST_F(ScriptedEnd, TheBoardBehindThePanelStandsStill) {
    game::Manager& g = m.manager();
    EXPECT_FALSE(g.dice->gameObject().activeSelf()) << "no dice over or under the panel";
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(g.filler[static_cast<std::size_t>(s)]->gameObject().activeSelf());
        EXPECT_FALSE(m.seat(s).role->activeSelf()) << "no crown of a running turn";
        EXPECT_FALSE(m.seat(s).myturn->activeSelf());
    }
    EXPECT_TRUE(g.GameEndobj->activeSelf());
}

TEST(SeatProgressTest, BranchSquaresCountFromTheSquareTheyLeave) {
    struct Case {
        int mapid, square, progress;
    };
    // Map 0: 1001 and 1002 leave square 50 (1 and 2 steps out), 1003 leaves 25.
    const Case cases[] = {{0, -1, -1},   {0, 0, 0},     {0, 57, 57},   {0, 1001, 51},
                          {0, 1002, 52}, {0, 1003, 26}, {0, 100, 100}, {0, 5000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(game::pathProgress(&board(c.mapid), c.square, 100), c.progress) << c.square;
    EXPECT_EQ(game::pathProgress(&board(0), 250, 100), 100) << "never beyond the end";
}
