// A person whose presses are scripted with their timing: the turn timer, its two hints, late
// and early presses, and a person in a seat other than 0.

#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Seat 0 a person pressing as `turn0` says in its first turn; the other seats computer seats.
json seatZeroPresses(json turn0, json extra = json::object()) {
    json scenario{{"scene", "GameScene_0"},
                  {"seats", {{{"turns", {turn0}}}, json::object(), json::object(), json::object()}},
                  {"throws", {{2, 3}, {1, 1}, {1, 1}, {1, 1}}}};
    for (auto& [k, v] : extra.items()) scenario[k] = v;
    return scenario;
}

json press(double at, int die = 0) {
    return json{{"at", at}, {"die", die}};
}

// Runs until `seconds` after the first turn began.
void runToTurnTime(Match& m, double seconds) {
    ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(1); }, 10));
    const double began = m.manager().turnBegan;
    m.runUntil([&] { return m.engine.time().time() >= began + seconds; }, seconds + 1);
}

bool hintShows(const Match& m, const char* sprite) {
    const engine::Image* alarm = m.dice().alarm;
    return alarm && alarm->gameObject().activeInHierarchy() && alarm->sprite.path == sprite;
}

double since(const Match& m, const json& event) {
    return event["t"].get<double>() - m.events("turn").front()["t"].get<double>();
}
// A seat that never throws is hinted to throw; one that throws and never chooses, to choose.
struct HintCase {
    const char* what;
    json turn;
    double hintAt;
    const char* hint;
};
std::vector<HintCase> hintCases() {
    return {{"never throws", "none", 10, "Textures/ui/nonity/0"},
            {"throws, never chooses", json::array({press(0.5)}), 14, "Textures/ui/nonity/1"}};
}
}  // namespace

// The hint to throw comes at half the time, the hint to choose at three tenths; after 20 s the
// seat loses a time-out and the turn. Only this device's seat (0) is hinted.
TEST(ScriptedPersonTest, AnIdlePersonIsHintedThenTimesOut) {
    for (const HintCase& c : hintCases()) {
        SCOPED_TRACE(c.what);
        Match m;
        m.start(seatZeroPresses(c.turn));
        runToTurnTime(m, c.hintAt - 0.1);
        EXPECT_FALSE(m.dice().alarm->gameObject().activeInHierarchy()) << "no hint yet";
        runToTurnTime(m, c.hintAt + 0.1);
        EXPECT_TRUE(hintShows(m, c.hint));
        ASSERT_TRUE(m.runUntil([&] { return !m.events("timeout").empty(); }, 15));
        const json timeout = m.events("timeout").front();
        EXPECT_EQ(timeout["seat"], 0);
        EXPECT_EQ(timeout["left"], 2);
        EXPECT_NEAR(since(m, timeout), 20.0, 0.05);
        EXPECT_TRUE(m.events("choose").empty());
        ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(2); }, 1));
        EXPECT_EQ(m.events("pass").front()["reason"], "timeout");
        EXPECT_EQ(m.events("turn")[1]["seat"], 1) << "the turn passes on";
        EXPECT_FALSE(m.dice().alarm->gameObject().activeInHierarchy());
    }
}

// A choice counts up to the last moment of the turn; one after the time-out falls into the
// next seat's turn and is not this seat's to make.
TEST(ScriptedPersonTest, AChoiceCountsUntilTheTimeRunsOut) {
    struct Case {
        double choiceAt;
        bool chosen;
    };
    for (Case c : {Case{19.9, true}, Case{20.2, false}}) {
        SCOPED_TRACE(c.choiceAt);
        Match m;
        m.start(seatZeroPresses(json::array({press(0), press(c.choiceAt, 1)})));
        runToTurnTime(m, 21);
        const auto chosen = m.events("choose");
        const bool seat0Chose = !chosen.empty() && chosen.front()["seat"] == 0;
        EXPECT_EQ(seat0Chose, c.chosen);
        EXPECT_EQ(m.events("timeout").empty(), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(chosen.front()["die"], 1);
            EXPECT_EQ(chosen.front()["first"], 3);
            EXPECT_NEAR(since(m, chosen.front()), c.choiceAt, 0.05);
        }
    }
}

// Presses while the dice are under way do nothing: neither a second throw nor a choice.
TEST(ScriptedPersonTest, APressWhileTheDiceRollIsIgnored) {
    Match m;
    m.start(seatZeroPresses(json::array({press(0), press(0.1, 1), press(0.4, 1), press(3)})));
    ASSERT_TRUE(m.runUntil([&] { return !m.events("choose").empty(); }, 10));
    ASSERT_EQ(m.events("throw").size(), 1u);
    ASSERT_EQ(m.events("rolled").size(), 1u);
    const json choice = m.events("choose").front();
    EXPECT_GT(m.events("rolled").front()["t"].get<double>() -
                  m.events("throw").front()["t"].get<double>(),
              0.4)
        << "the presses at 0.1 and 0.4 s fell into the roll";
    EXPECT_EQ(choice["die"], 0) << "the die of the press at 3 s";
    EXPECT_NEAR(since(m, choice), 3.0, 0.05);
}

// Seats above 0 may hold a person too: their presses count in their own turns, die 0 as well
// (the local player's die-0 press in a computer's turn does not).
TEST(ScriptedPersonTest, APersonMayPlayASeatAboveZero) {
    Match m;
    m.start(json{{"scene", "GameScene_0"},
                 {"seats",
                  {{{"computer", true}},
                   {{"computer", true}},
                   {{"turns", {json::array({press(1.5, 0), press(4, 1)}), "none"}}},
                   {{"computer", true}}}},
                 {"throws", {{1, 1}, {1, 1}, {2, 5}, {1, 1}, {1, 1}, {1, 1}}}});
    ASSERT_TRUE(m.runUntil([&] { return !m.events("timeout").empty() && m.turnsBegun(8); }, 200));
    std::vector<json> turns2, throws2, chosen2, timeouts;
    for (auto& e : m.events("turn"))
        if (e["seat"] == 2) turns2.push_back(e);
    for (auto& e : m.events("throw"))
        if (e["seat"] == 2) throws2.push_back(e);
    for (auto& e : m.events("choose"))
        if (e["seat"] == 2) chosen2.push_back(e);
    ASSERT_GE(turns2.size(), 2u);
    ASSERT_EQ(throws2.size(), 1u) << "the second turn was scripted as \"none\"";
    ASSERT_EQ(chosen2.size(), 1u);
    const double began = turns2[0]["t"].get<double>();
    EXPECT_NEAR(throws2[0]["t"].get<double>() - began, 1.5, 0.05);
    EXPECT_NEAR(chosen2[0]["t"].get<double>() - began, 4.0, 0.05);
    EXPECT_EQ(chosen2[0]["die"], 1);
    EXPECT_EQ(chosen2[0]["first"], 5);
    ASSERT_EQ(m.events("timeout").size(), 1u);
    EXPECT_EQ(m.events("timeout")[0]["seat"], 2);
    EXPECT_NEAR(m.events("timeout")[0]["t"].get<double>() - turns2[1]["t"].get<double>(), 20.0,
                0.05);
}

// A paused timer keeps what it had left: a seat that could not move for a while still gets
// its full 20 s, counted in game time whichever way the frames fall.
TEST(ScriptedPersonTest, APausedTimerCarriesItsTimeOver) {
    struct Cut {
        const char* what;
        float maxStep;  // 0: every 1/60 s frame; otherwise skipping, frames at most this long
    };
    const Cut cuts[] = {{"every frame", 0}, {"skipping", 5.0f}, {"odd cut", 0.0437f}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        auto runUntil = [&](Match& m, const std::function<bool()>& done, double seconds) {
            return cut.maxStep > 0 ? m.runSkippingIdleFrames(done, seconds, cut.maxStep)
                                   : m.runUntil(done, seconds);
        };
        auto advance = [&](Match& m, double seconds) {
            runUntil(
                m, [] { return false; }, seconds);
        };
        Match m;
        m.start(seatZeroPresses("none"));
        ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(1); }, 10));
        advance(m, 3);
        const double pausedAt = m.engine.time().time();
        const float barAtPause = m.manager().filler[0]->fillAmount();
        EXPECT_LT(barAtPause, 1.0f);
        m.seat(0).canMove = false;
        advance(m, 30);
        EXPECT_TRUE(m.events("timeout").empty()) << "no time passes while the seat cannot move";
        EXPECT_EQ(m.manager().filler[0]->fillAmount(), barAtPause) << "the bar is frozen";
        const double paused = m.engine.time().time() - pausedAt;
        m.seat(0).canMove = true;
        ASSERT_TRUE(runUntil(
            m, [&] { return !m.events("timeout").empty(); }, 25));
        // The frame that finds the bar empty comes one frame after it ran out; the log gives
        // times to the millisecond.
        EXPECT_NEAR(since(m, m.events("timeout").front()) - paused, 20.0 + 1.0 / 60.0, 0.0012);
    }
}

// A run that skips idle frames still shows each hint in the frame after the bar passes its
// mark, not whenever something else next needs a frame.
TEST(ScriptedPersonTest, HintsComeOnTimeWhenFramesAreSkipped) {
    for (const HintCase& c : hintCases()) {
        SCOPED_TRACE(c.what);
        for (float maxStep : {5.0f, 0.0437f}) {
            SCOPED_TRACE(maxStep);
            Match m;
            m.start(seatZeroPresses(c.turn));
            ASSERT_TRUE(m.runUntil([&] { return m.turnsBegun(1); }, 10));
            const double began = m.manager().turnBegan;
            ASSERT_TRUE(m.runSkippingIdleFrames([&] { return hintShows(m, c.hint); }, 30, maxStep));
            EXPECT_NEAR(m.engine.time().time() - began, c.hintAt + 1.0 / 60.0, 0.001);
        }
    }
}
