// Whole matches: every map plays through under the computer rule, by the rules, and replays.

#include "support/MatchFixture.hpp"
#include "support/RuleChecker.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
json allComputer(int mapid, std::uint64_t seed) {
    json seats = json::array();
    for (int s = 0; s < 4; ++s) seats.push_back({{"computer", true}});
    return {{"scene", "GameScene_" + std::to_string(mapid)}, {"seats", seats}, {"seed", seed}};
}
}  // namespace

class WholeMatch : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Maps, WholeMatch, ::testing::Values(0, 1, 2));

TEST_P(WholeMatch, PlaysThroughByTheRules) {
    const int map = GetParam();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Match m(seed);
        m.start(allComputer(map, seed));
        ASSERT_TRUE(m.runUntil([&] { return m.manager().GameEnd; }, 4000)) << "no winner";
        auto problems = checkMatchLog(board(map), m.events());
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(m.events("end").size(), 1u);
        EXPECT_EQ(m.seat(m.manager().winnerId).lastPoint, board(map).endpoint);
    }
}

TEST(WholeMatchReplay, TheSameSeedPlaysTheSameMatch) {
    auto play = [](std::uint64_t seed) {
        Match m(seed);
        m.start(allComputer(1, seed));
        m.runUntil([&] { return m.manager().GameEnd; }, 4000);
        return m.engine.log().lines();
    };
    auto a = play(7), b = play(7), c = play(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
