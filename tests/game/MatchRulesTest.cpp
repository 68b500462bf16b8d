// Whole matches: every map plays through under the computer rule, by the rules, and replays.

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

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

TEST_P(WholeMatch, SkippingIdleFramesStillFollowsEveryRule) {
    const int map = GetParam();
    for (std::uint64_t seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE(seed);
        Match m(seed);
        m.start(allComputer(map, seed));
        ASSERT_TRUE(m.runSkippingIdleFrames([&] { return m.manager().GameEnd; })) << "no winner";
        auto problems = checkMatchLog(board(map), m.events());
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(m.seat(m.manager().winnerId).lastPoint, board(map).endpoint);
        EXPECT_GT(m.events("land").size(), 20u);
    }
}

TEST(SkippedFrames, EffectsHappenAsWithEveryFrame) {
    // A scripted run through a ladder: the same squares in the same order either way.
    const int ladder = firstSquareOf(0, game::items::ladder, 2);
    ASSERT_GT(ladder, 0);
    auto play = [&](bool skip) {
        Match m;
        json seats = json::array({{{"square", ladder - 1}, {"computer", true}},
                                  {{"computer", true}},
                                  {{"computer", true}},
                                  {{"computer", true}}});
        m.start(json{{"scene", "GameScene_0"},
                     {"seats", seats},
                     {"throws", {{1, 3}, {2, 2}, {3, 4}, {5, 1}, {6, 6}}}});
        auto done = [&] { return m.turnsBegun(6); };
        if (skip)
            m.runSkippingIdleFrames(done, 200);
        else
            m.runUntil(done, 200);
        std::vector<std::string> moves;
        for (auto& e : m.events())
            if (e["ev"] == "step" || e["ev"] == "land" || e["ev"] == "turn" || e["ev"] == "effect")
                moves.push_back(e["ev"].get<std::string>() + e.value("seat", json()).dump() +
                                e.value("square", json()).dump());
        return moves;
    };
    auto everyFrame = play(false), skipping = play(true);
    EXPECT_GT(everyFrame.size(), 10u);
    EXPECT_EQ(everyFrame, skipping);
}

TEST_P(WholeMatch, HowTheFramesFallDoesNotChangeTheMatch) {
    // Frames of at most 5 s against frames cut at an odd 0.0437 s: four to five times as many,
    // ending anywhere. Every event the same and in the same order; the times within the few
    // tenths of a millisecond by which a frame ends past the event it waits for.
    const int map = GetParam();
    for (std::uint64_t seed : {21u, 22u}) {
        SCOPED_TRACE(seed);
        auto play = [&](float maxStep) {
            Match m(seed);
            m.start(allComputer(map, seed));
            EXPECT_TRUE(
                m.runSkippingIdleFrames([&] { return m.manager().GameEnd; }, 4000, maxStep));
            return std::pair{m.events(), m.engine.time().frameCount()};
        };
        auto [coarse, coarseFrames] = play(5.0f);
        auto [fine, fineFrames] = play(0.0437f);
        EXPECT_GT(fineFrames, 2 * coarseFrames);
        ASSERT_EQ(coarse.size(), fine.size());
        for (std::size_t i = 0; i < coarse.size(); ++i) {
            SCOPED_TRACE(coarse[i].dump());
            EXPECT_NEAR(coarse[i]["t"].get<double>(), fine[i]["t"].get<double>(), 0.002);
            coarse[i].erase("t");
            fine[i].erase("t");
            ASSERT_EQ(coarse[i], fine[i]);
        }
    }
}

TEST(SkippedFrames, ATurnTimerRunsOutAsWithEveryFrame) {
    // Seat 0 never presses: three turns run out. With every 1/60 s frame, with skipping and
    // with frames cut at an odd 0.0437 s: every event the same and in the same order, and each
    // time-out a full 20 s and the frame that finds the bar empty after its turn began. The
    // runs stop as the seat after the third time-out begins: an every-frame run ends each
    // wait on a frame boundary, so its clock falls behind by a few frames, and what runs side
    // by side would in time be logged in another order.
    constexpr double kFrameSeconds = 1.0 / 60.0;
    auto play = [&](float maxStep) {
        Match m(4);
        json seats = json::array({{{"turns", {"none", "none", "none"}}},
                                  {{"computer", true}},
                                  {{"computer", true}},
                                  {{"computer", true}}});
        m.start(json{{"scene", "GameScene_1"}, {"seats", seats}});
        auto done = [&] { return m.turnsBegun(10); };
        if (maxStep > 0)
            EXPECT_TRUE(m.runSkippingIdleFrames(done, 400, maxStep));
        else
            EXPECT_TRUE(m.runUntil(done, 400));
        return m.events();
    };
    const auto everyFrame = play(0), skipping = play(5.0f), oddCut = play(0.0437f);
    for (const auto* run : {&everyFrame, &skipping, &oddCut}) {
        SCOPED_TRACE(run == &everyFrame ? "every frame"
                     : run == &skipping ? "skipping"
                                        : "odd cut");
        std::vector<double> timedOutAfter;
        double turnBegan = 0;
        for (const json& e : *run) {
            if (e["ev"] == "turn") turnBegan = e["t"].get<double>();
            if (e["ev"] == "timeout") timedOutAfter.push_back(e["t"].get<double>() - turnBegan);
        }
        ASSERT_EQ(timedOutAfter.size(), 3u);
        // The log gives times to the millisecond.
        for (double after : timedOutAfter) EXPECT_NEAR(after, 20.0 + kFrameSeconds, 0.0012);
        for (std::size_t i = 0; i < std::min(run->size(), everyFrame.size()); ++i) {
            json a = (*run)[i], b = everyFrame[i];
            SCOPED_TRACE(a.dump() + " against " + b.dump());
            a.erase("t");
            b.erase("t");
            ASSERT_EQ(a, b);
        }
        EXPECT_EQ(run->size(), everyFrame.size());
    }
}

TEST(WholeMatchReplay, AMatchNobodyWatchesIsTheSameMatch) {
    // Without the camera, the panels, the props and the animations that only show things.
    auto play = [](bool watched) {
        Match m(5);
        m.start(allComputer(1, 5));
        engine::LoopOptions loop;
        loop.fast = true;
        loop.skipIdleFrames = true;
        loop.watched = watched;
        loop.timeLimit = 4000;
        loop.finished = [&] { return m.manager().GameEnd; };
        engine::runFixedSteps(m.engine, loop);
        EXPECT_TRUE(m.manager().GameEnd);
        return m.engine.log().lines();
    };
    auto watched = play(true), unwatched = play(false);
    EXPECT_GT(watched.size(), 100u);
    EXPECT_EQ(watched, unwatched);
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

namespace {
// How a whole match is run: every 1/60 s frame, uneven frames as a window's clock gives them
// (up to the 0.1 s it lets one frame last), or skipping idle frames; watched or not.
enum class Cut { EveryFrame, Uneven, Skipping };

std::vector<json> wholeMatch(int map, std::uint64_t seed, Cut cut, bool watched) {
    Match m(seed);
    m.start(allComputer(map, seed));
    auto over = [&] { return m.manager().GameEnd; };
    if (cut == Cut::Skipping) {
        engine::LoopOptions loop;
        loop.fast = loop.skipIdleFrames = true;
        loop.watched = watched;
        loop.timeLimit = 4000;
        loop.finished = over;
        engine::runFixedSteps(m.engine, loop);
    } else {
        m.engine.setWatched(watched);
        constexpr float uneven[] = {1 / 60.0f, 1 / 45.0f, 1 / 90.0f, 1 / 30.0f, 1 / 75.0f, 0.1f};
        for (std::size_t frame = 0; !over() && m.engine.time().time() < 4000; ++frame)
            m.engine.step(cut == Cut::Uneven ? uneven[frame % std::size(uneven)] : kFrame);
    }
    EXPECT_TRUE(over()) << "no winner";
    return m.events();
}

// A match as far as frame cutting leaves it alone. Runs cut differently end their waits at
// different moments (a wait ends on the first frame boundary past it, and a walk waits at every
// square), so their clocks drift apart and what runs side by side may be logged in another
// order: a knocked-back piece walks home while the next turns go on, and may still be on its
// way, a square further or not, when the winner arrives; a computer's emoji shows seconds
// after its cause. What stays: the turn flow in order (every throw, choice, landing, effect,
// hand-over and the winner), each seat's emoji, and each seat's walk.
struct Outcome {
    std::vector<json> turnFlow;
    std::map<int, std::vector<json>> emoji;
    std::map<int, std::vector<int>> walks;
};

Outcome outcomeOf(std::vector<json> events) {
    Outcome o;
    for (json& e : events) {
        e.erase("t");
        const int seat = e.value("seat", -1);
        if (e["ev"] == "step")
            o.walks[seat].push_back(e["square"].get<int>());
        else if (e["ev"] == "emoji")
            o.emoji[seat].push_back(std::move(e));
        else
            o.turnFlow.push_back(std::move(e));
    }
    return o;
}

// One walk the same as the other as far as the shorter goes, and at most a square or two
// longer: the piece that was still walking home when the match ended.
void expectSameWalks(const std::map<int, std::vector<int>>& a,
                     const std::map<int, std::vector<int>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [seat, walk] : a) {
        SCOPED_TRACE("walk of seat " + std::to_string(seat));
        ASSERT_EQ(b.count(seat), 1u);
        const auto& other = b.at(seat);
        const std::size_t common = std::min(walk.size(), other.size());
        EXPECT_LE(std::max(walk.size(), other.size()) - common, 2u);
        for (std::size_t i = 0; i < common; ++i) ASSERT_EQ(walk[i], other[i]) << i;
    }
}
}  // namespace

TEST_P(WholeMatch, ASeedPlaysOneMatchInTheWindowAndHeadlessEveryFrameOrSkipping) {
    // The props draw on their own clock; the match must not feel them, however frames fall and
    // whether or not anybody watches.
    const int map = GetParam();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const auto skipping = wholeMatch(map, seed, Cut::Skipping, false);
        const auto everyFrame = wholeMatch(map, seed, Cut::EveryFrame, false);
        const auto uneven = wholeMatch(map, seed, Cut::Uneven, true);
        // Cut alike, a watched run and one nobody watches log the same lines.
        EXPECT_EQ(wholeMatch(map, seed, Cut::Skipping, true), skipping);
        EXPECT_EQ(wholeMatch(map, seed, Cut::EveryFrame, true), everyFrame);
        EXPECT_EQ(wholeMatch(map, seed, Cut::Uneven, false), uneven);
        // Cut otherwise: the same match, in the sense above.
        const Outcome expected = outcomeOf(skipping);
        ASSERT_GT(expected.turnFlow.size(), 100u);
        for (const auto* run : {&everyFrame, &uneven}) {
            SCOPED_TRACE(run == &everyFrame ? "every frame" : "uneven frames");
            const Outcome actual = outcomeOf(*run);
            ASSERT_EQ(actual.turnFlow.size(), expected.turnFlow.size());
            for (std::size_t i = 0; i < expected.turnFlow.size(); ++i)
                ASSERT_EQ(actual.turnFlow[i], expected.turnFlow[i]) << i;
            EXPECT_EQ(actual.emoji, expected.emoji);
            expectSameWalks(actual.walks, expected.walks);
        }
    }
}
