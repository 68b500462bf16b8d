// The draws a scenario gives in advance: the random square's outcome, the swap partner and
// the computer's die where its rule leaves it to chance.

#include "support/MatchFixture.hpp"

using namespace gametest;
using game::items;
using nlohmann::json;

namespace {
// Seat 0 (a person pressing at once) one step before `square`; the others parked off the board.
json stepOnto(int square, json draws, json seats = json::array()) {
    // An omitted or empty `seats` becomes three empty objects for seats 1 to 3. A caller that
    // passes its own gives those three seats only, since seat 0 is put in front of them
    // afterwards.
    if (seats.empty()) seats = json{json::object(), json::object(), json::object()};
    seats.insert(seats.begin(), json{{"square", square - 1}});
    // The first die of 1 carries seat 0 from `square` - 1 onto `square`. The second pair is there
    // for the outcome that grants another throw.
    return json{
        {"scene", "GameScene_0"}, {"seats", seats}, {"throws", {{1, 6}, {1, 1}}}, {"draws", draws}};
}

// Keeps the order of the log, so index 0 is the seat's first event of that kind and index 1 its
// second.
std::vector<json> eventsOf(const Match& m, const std::string& ev, int seat) {
    std::vector<json> out;
    for (auto& e : m.events(ev))
        if (e["seat"] == seat) out.push_back(e);
    return out;
}

bool isSwapSquare(int square) {
    return square == 77 || square == 87;  // map 0's squares a swap never takes
}
}  // namespace

TEST(ScriptedDrawsTest, TheRandomSquareGivesTheScriptedOutcome) {
    const int square = firstSquareOf(0, items::random, 8);
    ASSERT_GT(square, 0);
    // Steps of both signs are tried: from square 8 they would end on 11, 6, 13 and 3.
    for (int steps : {3, -2, 5, -5}) {
        SCOPED_TRACE(steps);
        Match m;
        m.start(stepOnto(square, {{"random", {steps}}}));
        // The first landing is on the random square itself, the second is where the scripted steps
        // end, before the other die of 6 is walked.
        ASSERT_TRUE(m.runUntil([&] { return eventsOf(m, "land", 0).size() >= 2; }, 30));
        const auto effects = eventsOf(m, "effect", 0);
        ASSERT_FALSE(effects.empty());
        EXPECT_EQ(effects[0]["kind"], "steps");
        EXPECT_EQ(effects[0]["extra"], steps);
        EXPECT_EQ(eventsOf(m, "land", 0)[1]["square"], square + steps);
    }
    Match m;
    // The string "throw" in place of a number asks for the extra throw instead of steps.
    m.start(stepOnto(square, {{"random", {"throw"}}}));
    ASSERT_TRUE(m.runUntil([&] { return eventsOf(m, "throw", 0).size() >= 2; }, 30));
    EXPECT_EQ(eventsOf(m, "effect", 0).front()["kind"], "extra throw");
    // The second entry of `throws` is used up here, which shows that the dice were really thrown
    // again.
    EXPECT_EQ(eventsOf(m, "throw", 0)[1]["values"], json({1, 1}));
    EXPECT_EQ(m.events("turn").size(), 1u) << "the extra throw is in the same turn";
}

// The partner must be a piece ahead; a scripted seat that is not ahead is passed over for a
// drawn one.
TEST(ScriptedDrawsTest, TheSwapTakesTheScriptedPartner) {
    const int square = firstSquareOf(0, items::changePosition, 2);
    ASSERT_GT(square, 0);
    int ahead1 = square + 3, ahead2 = square + 5;
    // A partner on a refused square could not be swapped with, so both places are checked before
    // the cases rely on them.
    ASSERT_FALSE(isSwapSquare(ahead1) || isSwapSquare(ahead2));
    const json seats{{{"square", ahead1}}, {{"square", ahead2}}, json::object()};
    struct Case {
        int scripted;
        std::vector<int> partners;  // the seats it may swap with
    };
    // Seats 1 and 2 stand ahead and are taken as scripted. Seat 3 has no square and is not ahead,
    // so either of the other two may be drawn.
    for (Case c : {Case{1, {1}}, Case{2, {2}}, Case{3, {1, 2}}}) {
        SCOPED_TRACE(c.scripted);
        Match m;
        m.start(stepOnto(square, {{"swap", {c.scripted}}}, seats));
        ASSERT_TRUE(m.runUntil([&] { return !m.events("swapped").empty(); }, 30));
        const json swap = eventsOf(m, "effect", 0).front();
        ASSERT_EQ(swap["kind"], "swap");
        const int partner = swap["with"];
        EXPECT_NE(std::find(c.partners.begin(), c.partners.end(), partner), c.partners.end());
        const json swapped = m.events("swapped").front();
        EXPECT_EQ(swapped["seat"], partner);
        EXPECT_EQ(swapped["by"], 0);
        EXPECT_EQ(swapped["square"], square) << "the partner lands where the swap was made";
        EXPECT_EQ(m.seat(partner).lastPoint, square);
        // In the third case the partner is known only from the log, so the place seat 0 must reach
        // is worked out from it.
        const int partnerWas = partner == 1 ? ahead1 : ahead2;
        ASSERT_TRUE(m.runUntil([&] { return eventsOf(m, "land", 0).size() >= 2; }, 10));
        EXPECT_EQ(eventsOf(m, "land", 0)[1]["square"], partnerWas);
    }
}

// Targets that are neither good nor plain leave the computer's die to chance.
TEST(ScriptedDrawsTest, TheComputerPlaysTheScriptedDieWhereItsRuleLeavesItToChance) {
    // A missing square counts as unsuitable, and a plusMinus square qualifies only with a prize of
    // 0 or less, as one that moves the piece on would be a good target.
    auto neitherGoodNorPlain = [](int id) {
        const game::SquareData* sq = board(0).square(id);
        if (!sq) return false;
        switch (static_cast<items>(sq->item)) {
            case items::snake:
            case items::spider:
            case items::monster:
            case items::random:
            case items::changePosition:
                return true;
            case items::plusMinus:
                return sq->prize < 1;
            default:
                return false;
        }
    };
    int from = -1, a = 0, b = 0;
    // Stopping short of `endpoint` - 6 keeps even a die of 6 below the endpoint. Since y starts at
    // x + 1, the two dice differ, and the value walked first tells which die was chosen.
    for (int s = 1; s < board(0).endpoint - 6 && from < 0; ++s)
        for (int x = 1; x <= 6 && from < 0; ++x)
            for (int y = x + 1; y <= 6 && from < 0; ++y)
                if (neitherGoodNorPlain(s + x) && neitherGoodNorPlain(s + y)) {
                    from = s;
                    a = x;
                    b = y;
                }
    ASSERT_GE(from, 0) << "no square with two such targets on map 0";
    for (int die : {0, 1, 1, 0}) {
        SCOPED_TRACE(die);
        Match m;
        // Seat 0 uses up the throw of 1 and 1 in the opening turn, so the pair a and b falls to
        // seat 1, which stands on the square found above.
        m.start(json{
            {"scene", "GameScene_0"},
            {"seats", {{{"computer", true}}, {{"square", from}}, json::object(), json::object()}},
            {"throws", {{1, 1}, {a, b}}},
            {"draws", {{"computerDie", {die}}}}});
        // Filtered by seat, because seat 0 is a computer too and may log a choice of its own
        // earlier.
        ASSERT_TRUE(m.runUntil([&] { return !eventsOf(m, "choose", 1).empty(); }, 30));
        const json choice = eventsOf(m, "choose", 1).front();
        EXPECT_EQ(choice["die"], die);
        EXPECT_EQ(choice["first"], die == 0 ? a : b);
    }
}
