// Landing on each kind of square, knock-backs and the second die, on the real maps.

#include "support/MatchFixture.hpp"

using namespace gametest;
using game::items;
using nlohmann::json;

namespace {
// Seat 0 (scripted) one step before `square`, the others computer seats parked far behind.
json stepOnto(int mapid, int square, json extra = json::object()) {
    json seats = json::array();
    seats.push_back({{"square", square - 1}, {"computer", false}});
    for (int s = 1; s < 4; ++s) seats.push_back({{"computer", true}});
    // Choice 0 walks the die of 1 first, which lands on `square`; the die of 2 is left for
    // afterwards.
    json scenario{{"scene", "GameScene_" + std::to_string(mapid)},
                  {"seats", seats},
                  {"throws", {{1, 2}}},
                  {"choices", {0}}};
    // A key in `extra` replaces the default as a whole: passing `throws` drops the pair 1 and 2
    // rather than adding to it.
    for (auto& [k, v] : extra.items()) scenario[k] = v;
    return scenario;
}

// Gives null while no such effect is logged, which lets the tests wait on is_null().
json firstEffect(const Match& m, const std::string& kind) {
    for (auto& e : m.events("effect"))
        if (e["kind"] == kind) return e;
    return json();
}

// The pointer is dereferenced unchecked, so the id must be a square of that map; callers check
// what they found first.
const game::SquareData& squareData(int mapid, int id) {
    return *board(mapid).square(id);
}
}  // namespace

class EachMap : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Maps, EachMap, ::testing::Values(0, 1, 2));

TEST_P(EachMap, ALadderClimbsToItsTopAndLandsThere) {
    const int map = GetParam();
    const int ladder = firstSquareOf(map, items::ladder, 2);
    ASSERT_GT(ladder, 0);
    // For a ladder `prize` is the number of the square at its top, not a count of steps.
    const int top = squareData(map, ladder).prize;
    Match m;
    m.start(stepOnto(map, ladder));
    ASSERT_TRUE(m.runUntil([&] { return !firstEffect(m, "ladder").is_null(); }, 30));
    EXPECT_EQ(firstEffect(m, "ladder")["climb"], top);
    ASSERT_TRUE(m.runUntil([&] { return m.events("land").size() >= 2; }, 30));
    EXPECT_EQ(m.events("land")[1]["square"], top) << "the climb ends in a new landing";
    auto steps = m.stepsOf(0);
    EXPECT_EQ(steps[0], ladder);
    EXPECT_EQ(steps[1], top) << "a climb touches no square on its way";
}

TEST_P(EachMap, ASnakeCarriesThePieceToItsTail) {
    const int map = GetParam();
    const int head = firstSquareOf(map, items::snake, 2);
    ASSERT_GT(head, 0);
    // A snake's square names the first point of its body in `posNumber`. Each point leads to
    // another by `next`, and on the point marked `end` that number is the tail's square. The guard
    // stops the walk after 100 rounds if the chain is broken or circular, leaving `tail` at -1 for
    // the assertion below.
    int point = squareData(map, head).posNumber, tail = -1;
    for (int guard = 0; guard < 100 && tail < 0; ++guard)
        for (const auto& p : board(map).snakePoints)
            if (p.id == point) {
                if (p.end) tail = p.next;
                point = p.next;
                // Without leaving the inner loop here, the rest of the list would be compared with
                // the new point, and the walk could run on past the tail.
                break;
            }
    ASSERT_GE(tail, 0);
    Match m;
    m.start(stepOnto(map, head));
    ASSERT_TRUE(m.runUntil([&] { return m.events("land").size() >= 2; }, 40));
    EXPECT_EQ(m.events("land")[1]["square"], tail);
    EXPECT_EQ(m.stepsOf(0), (std::vector<int>{head, tail}))
        << "squares under the snake are not counted";
}

TEST_P(EachMap, ASpiderEndsTheTurnAndSkipsTheNext) {
    const int map = GetParam();
    const int spider = firstSquareOf(map, items::spider, 2);
    ASSERT_GT(spider, 0);
    Match m;
    m.start(stepOnto(map, spider));
    ASSERT_TRUE(m.runUntil([&] { return !firstEffect(m, "spider").is_null(); }, 30));
    EXPECT_EQ(m.seat(0).spiderbit, 1);
    EXPECT_EQ(m.stepsOf(0).size(), 1u) << "the second die is lost";
    // Waiting for the sixth turn makes sure that the five compared below have begun, including the
    // one that comes in place of seat 0's.
    ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(6); }, 120));
    std::vector<int> turns;
    for (auto& e : m.events("turn")) turns.push_back(e["seat"]);
    EXPECT_EQ(std::vector<int>(turns.begin(), turns.begin() + 5), (std::vector<int>{0, 1, 2, 3, 1}))
        << "seat 0's next turn is skipped";
    EXPECT_EQ(m.events("pass")[0]["reason"], "caught");
    // The mark is used up by the skipped turn, so the seat is held for one turn only.
    EXPECT_EQ(m.seat(0).spiderbit, 0);
}

TEST_P(EachMap, AMonsterDrivesThePieceBackAndTakesTheSecondDie) {
    const int map = GetParam();
    const int monster = firstSquareOf(map, items::monster, 8);
    ASSERT_GT(monster, 0);
    // For a monster `prize` is a negative number of steps, so its size is how far the piece is
    // driven back.
    const int push = squareData(map, monster).prize;
    ASSERT_LT(push, 0);
    Match m;
    m.start(stepOnto(map, monster));
    ASSERT_TRUE(m.runUntil([&] { return m.events("land").size() >= 2; }, 40));
    auto steps = m.stepsOf(0);
    // The monster's own square counts once and each step back once more: a push of -3 gives 1 + 3
    // = 4 squares.
    ASSERT_EQ(static_cast<int>(steps.size()), 1 - push);
    EXPECT_EQ(steps.back(), m.events("land")[1]["square"]);
    EXPECT_LT(steps.back(), monster);
    EXPECT_EQ(m.seat(0).remainStep_1, 0);
}

TEST_P(EachMap, AnExtraThrowThrowsAgainForTheSameSeat) {
    const int map = GetParam();
    const int bonus = firstSquareOf(map, items::dicePlus, 2);
    ASSERT_GT(bonus, 0);
    Match m;
    // Both lists need a second entry, one for the extra throw and one for the choice that follows
    // it.
    m.start(stepOnto(map, bonus, json{{"throws", {{1, 2}, {2, 2}}}, {"choices", {0, 0}}}));
    ASSERT_TRUE(m.runUntil([&] { return m.events("throw").size() >= 2; }, 30));
    EXPECT_EQ(m.events("throw")[1]["seat"], 0);
    EXPECT_EQ(m.events("turn").size(), 1u) << "still seat 0's turn";
}

TEST_P(EachMap, PlusMinusSquaresMoveOnOrBack) {
    const int map = GetParam();
    for (const auto& sq : board(map).squares) {
        // The square before must exist too, because seat 0 is placed there to step on with a die
        // of 1.
        if (sq.item != static_cast<int>(items::plusMinus) || sq.id < 2 || sq.id >= 1000 ||
            !board(map).square(sq.id - 1))
            continue;
        SCOPED_TRACE(sq.id);
        Match m;
        m.start(stepOnto(map, sq.id));
        ASSERT_TRUE(m.runUntil([&] { return m.events("land").size() >= 2; }, 40));
        EXPECT_EQ(firstEffect(m, "steps")["extra"], sq.prize);
        auto steps = m.stepsOf(0);
        // The walk is counted square by square in either direction: a prize of 3 or of -3 gives 4
        // entries, the landing square included.
        EXPECT_EQ(static_cast<int>(steps.size()), 1 + std::abs(sq.prize));
        // The piece must end beyond the square exactly when the prize is positive.
        EXPECT_EQ(steps.back() > sq.id, sq.prize > 0);
        return;  // one square of the kind per map is enough
    }
    FAIL() << "no plusMinus square";
}

TEST_P(EachMap, ASnowballFreezesTheNearestSeatAhead) {
    const int map = GetParam();
    const int snowSquare = firstSquareOf(map, items::snow, 2);
    ASSERT_GT(snowSquare, 0);
    const int near = snowSquare + 3, far = snowSquare + 7;
    ASSERT_TRUE(board(map).square(far));
    Match m;
    json s = stepOnto(map, snowSquare);
    // The nearer piece gets the higher seat number, so picking the first seat ahead in seat order
    // would hit seat 1 and fail the test.
    s["seats"][1]["square"] = far;
    s["seats"][2]["square"] = near;
    m.start(s);
    ASSERT_TRUE(m.runUntil([&] { return !m.events("freeze").empty(); }, 30));
    EXPECT_EQ(firstEffect(m, "snowball")["at"], 2);
    EXPECT_EQ(m.events("freeze")[0]["seat"], 2);
    EXPECT_EQ(m.seat(2).freez, 1);
    EXPECT_EQ(m.seat(1).freez, 0);
}

TEST(SquareEffectsTest, ALandingKnocksBackThePieceStandingThere) {
    // Square 30 of map 0 with square 25 free and plain: five back.
    const int map = 0;
    int at = -1;
    // Takes the first fit from 12 to 59. The square itself must be plain so that the landing has
    // no effect of its own, the one five back so that the knocked piece stays there, and the one
    // before because seat 0 starts on it.
    for (int s = 12; s < 60 && at < 0; ++s) {
        auto* sq = board(map).square(s);
        auto* back5 = board(map).square(s - 5);
        auto* before = board(map).square(s - 1);
        if (sq && back5 && before && sq->item == 0 && back5->item == 0 && before->item == 0) at = s;
    }
    ASSERT_GT(at, 0);
    Match m;
    json s = stepOnto(map, at);
    s["seats"][1]["square"] = at;
    m.start(s);
    ASSERT_TRUE(m.runUntil([&] { return !m.events("knock").empty(); }, 30));
    auto knock = m.events("knock")[0];
    EXPECT_EQ(knock["seat"], 1);
    EXPECT_EQ(knock["steps"], 5);
    // The knock is logged before the walk back is over, so the test waits until the piece is
    // released and has arrived.
    ASSERT_TRUE(
        m.runUntil([&] { return !m.seat(1).Attacked && m.seat(1).lastPoint == at - 5; }, 10));
    // The piece walks back one square at a time: from 12 it would touch 11, 10, 9, 8 and 7.
    EXPECT_EQ(m.stepsOf(1), (std::vector<int>{at - 1, at - 2, at - 3, at - 4, at - 5}));
}

TEST(SquareEffectsTest, PiecesOnTheStartSquareAreNeverKnockedBack) {
    Match m;
    // Built by hand because stepOnto would give seat 0 a square, and here it has to come onto the
    // board with its die of 1.
    json seats = json::array({{{"computer", false}},
                              {{"square", 0}, {"computer", true}},
                              {{"computer", true}},
                              {{"computer", true}}});
    m.start(
        json{{"scene", "GameScene_0"}, {"seats", seats}, {"throws", {{1, 6}}}, {"choices", {0}}});
    ASSERT_TRUE(m.runUntil([&] { return !m.events("land").empty(); }, 30));
    // A knock might be logged only after the landing, so the match runs on for two seconds before
    // its absence is checked.
    m.runFor(2);
    EXPECT_TRUE(m.events("knock").empty());
}

// The board validator refuses unknown kinds, but a square whose kind is unknown all the same
// must not hold the turn: it has no effect and the move goes on as after a normal square.
TEST(SquareEffectsTest, ASquareOfAnUnknownKindHasNoEffectAndTheTurnGoesOn) {
    const int map = 0;
    const int odd = firstSquareOf(map, items::normal, 11);
    // The dice of 1 and 2 end on `odd` and `odd` + 2, so the second landing must add no effect to
    // the log either.
    ASSERT_EQ(squareData(map, odd + 2).item, 0) << "the second die must end on a normal square";
    Match m;
    m.start(stepOnto(map, odd, json{{"throws", {{1, 2}}}}));
    // The kind is changed on the running match, after the board has been loaded, so the validator
    // does not see it.
    m.manager().square(odd)->item = static_cast<items>(12);
    // Seat 1 getting the turn shows that seat 0's move was finished, both dice included.
    ASSERT_TRUE(m.runUntil([&] { return m.manager().turn == 1; }, 30))
        << "the turn stuck on the unknown square";
    auto lands = m.events("land");
    ASSERT_EQ(lands.size(), 2u);
    EXPECT_EQ(lands[0]["square"], odd);
    EXPECT_EQ(lands[0]["kind"], 12);
    EXPECT_EQ(lands[1]["square"], odd + 2) << "the second die is walked as after a normal square";
    EXPECT_TRUE(m.events("effect").empty());
}
