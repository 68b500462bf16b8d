// One seeded match per map, played through by the computer on every seat, pinned by a digest
// of its whole event log and its end. Any change that moves a rule, a draw or the order of
// events on any map shows here at once; a change meant to alter play updates the pins in the
// same commit and says why.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/MatchFixture.hpp"

namespace {

using gametest::Match;

std::uint64_t fnv1a(const std::vector<std::string>& lines) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::string& line : lines) {
        for (unsigned char c : line) h = (h ^ c) * 0x100000001b3ull;
        h = (h ^ '\n') * 0x100000001b3ull;
    }
    return h;
}

struct Golden {
    int map;
    int winner;
    int turns;
    std::size_t events;
    std::uint64_t digest;
};

class GoldenDigest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenDigest, TheSeededMatchPlaysExactlyAsPinned) {
    const Golden g = GetParam();
    Match m(20261225);
    m.start(nlohmann::json{{"scene", "GameScene_" + std::to_string(g.map)}});
    scenes::autoplaySeatZero(m.engine);
    ASSERT_TRUE(m.runSkippingIdleFrames([&] { return m.manager().GameEnd; }));
    const auto& lines = m.engine.log().lines();
    EXPECT_EQ(m.manager().winnerId, g.winner);
    EXPECT_EQ(m.manager().turnsPlayed, g.turns);
    EXPECT_EQ(lines.size(), g.events);
    EXPECT_EQ(fnv1a(lines), g.digest) << "0x" << std::hex << fnv1a(lines);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, GoldenDigest,
                         ::testing::Values(Golden{0, 2, 26, 436, 0xc5a76b8ebcf33e78ull},
                                           Golden{1, 1, 60, 989, 0xe0843377ebed5397ull},
                                           Golden{2, 0, 34, 513, 0x10ddb93832972f23ull}));

}  // namespace
