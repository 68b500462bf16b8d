// The engine's two random sources: the game's, and the scenery's for what only changes looks.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.hpp"

namespace {
std::vector<std::uint32_t> draws(engine::Random& random, int count = 64) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.nextU32());
    return out;
}
}  // namespace

TEST(RandomSources, TheSceneryNeverMovesTheGameSource) {
    // However often the props draw, the game's next draws stay those of its seed.
    engine::Engine busy(42), quiet(42);
    draws(busy.sceneryRandom(), 1000);
    EXPECT_EQ(draws(busy.random()), draws(quiet.random()));
    // Nor the game the scenery.
    draws(quiet.random(), 500);
    draws(quiet.sceneryRandom(), 1000);
    EXPECT_EQ(draws(busy.sceneryRandom()), draws(quiet.sceneryRandom()));
}

TEST(RandomSources, ASeedGivesTheSameSceneryAndOnlyThatSeedDoes) {
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}}) {
        SCOPED_TRACE(seed);
        engine::Engine a(seed), b(seed), next(seed + 1);
        const auto scenery = draws(a.sceneryRandom());
        EXPECT_EQ(scenery, draws(b.sceneryRandom()));
        EXPECT_NE(scenery, draws(next.sceneryRandom()));
        // Not the game's own sequence, nor the game's sequence of a neighbouring seed.
        EXPECT_NE(scenery, draws(a.random()));
        EXPECT_NE(scenery, draws(engine::Engine(seed + 1).random()));
    }
}
