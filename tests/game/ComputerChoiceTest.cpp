// The computer seat's choice of the die to walk first.

#include "support/MatchFixture.hpp"

using namespace gametest;
using game::items;
using nlohmann::json;

namespace {
// Square numbers on map 0 of the given kinds, each at least `from`.
int squareOf(items kind, int from) {
    return firstSquareOf(0, kind, from);
}

int chosenDie(int at, std::array<int, 2> dice) {
    Match m;
    json seats = json::array({{{"square", at}, {"computer", true}},
                              {{"computer", true}},
                              {{"computer", true}},
                              {{"computer", true}}});
    m.start(json{{"scene", "GameScene_0"}, {"seats", seats}, {"throws", {dice}}});
    EXPECT_TRUE(m.runUntil([&] { return !m.events("choose").empty(); }, 30));
    return m.events("choose").empty() ? -1 : m.events("choose")[0]["die"].get<int>();
}
}  // namespace

TEST(ComputerChoiceTest, GoodSquaresFirstThenPlainOnes) {
    const int ladder = squareOf(items::ladder, 8);
    const int snake = squareOf(items::snake, 8);
    ASSERT_GT(ladder, 0);
    ASSERT_GT(snake, 0);
    auto kindAt = [](int sq) { return board(0).square(sq) ? board(0).square(sq)->item : -1; };
    struct Case {
        const char* why;
        int at;
        std::array<int, 2> dice;
        int die;
    };
    std::vector<Case> cases;
    // Die 1 leads to the ladder, die 0 to something that is not good.
    for (int d0 = 1; d0 <= 6; ++d0)
        if (d0 != 2 && kindAt(ladder - 2 + d0) != static_cast<int>(items::ladder) &&
            kindAt(ladder - 2 + d0) != static_cast<int>(items::dicePlus) &&
            kindAt(ladder - 2 + d0) != static_cast<int>(items::snow) &&
            kindAt(ladder - 2 + d0) != static_cast<int>(items::cutWay) &&
            kindAt(ladder - 2 + d0) != static_cast<int>(items::plusMinus)) {
            cases.push_back({"the second die reaches a ladder", ladder - 2, {d0, 2}, 1});
            break;
        }
    // Die 0 to a snake, die 1 to a plain square: the plain one.
    for (int d1 = 1; d1 <= 6; ++d1)
        if (d1 != 1 && kindAt(snake - 1 + d1) == static_cast<int>(items::normal)) {
            cases.push_back({"a snake is neither good nor plain", snake - 1, {1, d1}, 1});
            break;
        }
    ASSERT_EQ(cases.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(chosenDie(c.at, c.dice), c.die);
    }
}

TEST(ComputerChoiceTest, BeyondTheLastSquareTheChoiceIsRandom) {
    // Both targets missing: over a few seeds both dice get chosen.
    const int end = board(0).endpoint;
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 8 && seen.size() < 2; ++seed) {
        Match m(seed);
        json seats = json::array({{{"square", 1001}, {"computer", true}},
                                  {{"computer", true}},
                                  {{"computer", true}},
                                  {{"computer", true}}});
        (void)end;
        m.start(json{{"scene", "GameScene_0"}, {"seats", seats}, {"throws", {{6, 6}}}});
        ASSERT_TRUE(m.runUntil([&] { return !m.events("choose").empty(); }, 30));
        seen.insert(m.events("choose")[0]["die"].get<int>());
    }
    EXPECT_EQ(seen.size(), 2u);
}
