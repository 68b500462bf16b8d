#include "scenes/SimulatedMatch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

auto fields(const scenes::MatchSummary& s) {
    return std::tuple(s.winner, s.seconds, s.turns, s.kindHits);
}

// What a match leaves behind in the process (the play mode, the seat table, the profile, a
// scene kept for the next match) must not reach the next one: the simulation's workers each
// play another share of the matches, after other matches than a single process would.
TEST(SimulatedMatchTest, AMatchPlaysTheSameWhateverWasPlayedBeforeIt) {
    const scenes::SimulatedMatch probe{"GameScene_1", 77};
    const scenes::MatchSummary first = scenes::playSimulatedMatch(probe);
    ASSERT_GE(first.winner, 0);
    ASSERT_GT(first.turns, 4);
    for (const char* before : {"GameScene_1", "GameScene_0", "GameScene_2"}) {
        SCOPED_TRACE(before);
        for (std::uint64_t seed : {3u, 78u}) scenes::playSimulatedMatch({before, seed});
        EXPECT_EQ(fields(scenes::playSimulatedMatch(probe)), fields(first));
    }
}

TEST(SimulatedMatchTest, EveryFrameAndSkippingPlayTheSameRace) {
    for (const char* map : {"GameScene_0", "GameScene_1", "GameScene_2"}) {
        SCOPED_TRACE(map);
        const auto skipping = scenes::playSimulatedMatch({map, 12});
        scenes::SimulatedMatch every{map, 12};
        every.everyFrame = true;
        const auto stepped = scenes::playSimulatedMatch(every);
        EXPECT_EQ(stepped.winner, skipping.winner);
        EXPECT_EQ(stepped.turns, skipping.turns);
        EXPECT_EQ(stepped.kindHits, skipping.kindHits);
        // The clock of every frame falls a little behind (each wait ends on a frame boundary).
        EXPECT_GE(stepped.seconds, skipping.seconds);
        EXPECT_LT(stepped.seconds, skipping.seconds * 1.05);
    }
}

// A scene built for a run nobody watches leaves out what only the eye reads; the rules must
// find all they look for either way, so the races are the same to the last frame.
TEST(SimulatedMatchTest, AScenePlaysTheSameRaceBuiltWholeOrForNobody) {
    for (const char* map : {"GameScene_0", "GameScene_1", "GameScene_2"})
        for (std::uint64_t seed : {5u, 31u}) {
            SCOPED_TRACE(std::string(map) + " seed " + std::to_string(seed));
            scenes::SimulatedMatch whole{map, seed};
            whole.buildWhole = true;
            const auto lean = scenes::playSimulatedMatch({map, seed});
            ASSERT_GE(lean.winner, 0);
            EXPECT_EQ(fields(scenes::playSimulatedMatch(whole)), fields(lean));
        }
}

}  // namespace
