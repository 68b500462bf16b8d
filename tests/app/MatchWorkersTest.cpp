#include "app/dicerace/MatchWorkers.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

// A stand-in match whose every field tells which index played it, so that a result put under
// the wrong index, or lost, shows.
app::MatchResult marked(int index) {
    app::MatchResult r;
    r.winner = index % 4;
    r.seconds = 0.5 * index;
    r.turns = index;
    for (std::size_t k = 0; k < r.kindHits.size(); ++k)
        r.kindHits[k] = index * 100 + static_cast<int>(k);
    return r;
}

TEST(MatchWorkersTest, EveryMatchComesBackUnderItsOwnIndexWhateverTheJobs) {
    // 2,000 results are more than a pipe holds: the workers wait to be read. More jobs than
    // matches start one worker a match.
    const struct {
        int matches, jobs;
    } cases[] = {{2000, 1}, {2000, 2}, {2000, 3}, {2000, 7}, {2000, 16}, {5, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matches << " matches, " << c.jobs << " jobs");
        auto results = app::playMatches(c.matches, c.jobs, marked);
        ASSERT_TRUE(results);
        ASSERT_EQ(results->size(), static_cast<std::size_t>(c.matches));
        for (int i = 0; i < c.matches; ++i) {
            const auto& r = (*results)[static_cast<std::size_t>(i)];
            ASSERT_EQ(r.turns, i);
            EXPECT_EQ(r.winner, i % 4);
            EXPECT_EQ(r.seconds, 0.5 * i);
            EXPECT_EQ(r.kindHits[11], i * 100 + 11);
        }
    }
}

TEST(MatchWorkersTest, AWorkerThatDiesOrFailsGivesNoStatistics) {
    struct Case {
        const char* what;
        app::PlayMatch play;
    } cases[] = {
        {"killed", [](int i) { return i == 13 ? (std::abort(), marked(i)) : marked(i); }},
        {"exits early", [](int i) { return i == 13 ? (::_exit(0), marked(i)) : marked(i); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        auto results = app::playMatches(40, 4, c.play);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(results);
        EXPECT_NE(err.find("a simulation worker failed"), std::string::npos) << err;
    }
}

TEST(MatchWorkersTest, NoMatchesNeedNoWorkers) {
    auto results = app::playMatches(0, 8, marked);
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->empty());
}

}  // namespace
