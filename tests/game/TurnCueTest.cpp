// The dice show when they take a press: greyed before the match starts, a pulsing glow and a
// label on the local seat's throw and choice, nothing on a computer seat's turn.

#include "presentation/TurnCue.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
struct Cue {
    game::TurnCue* cue;
    engine::GameObject* glow;
    engine::Text* label;
};
Cue cueOf(Match& m) {
    auto* cue = m.dice().gameObject().getComponent<game::TurnCue>();
    return {cue, cue ? &cue->glow->gameObject() : nullptr, cue ? cue->label : nullptr};
}
bool dimmed(Match& m) {
    return m.dice().diceImg[0]->color == game::TurnCue::kDimmed &&
           m.dice().diceImg[1]->color == game::TurnCue::kDimmed;
}
}  // namespace

TEST(TurnCueTest, DiceAreGreyUntilTheyTakeAPressThenTheCueShows) {
    // No scenario: its driver would press for seat 0 at once. The player presses here.
    Match m;
    ASSERT_TRUE(m.engine.loadScene("GameScene_0"));
    m.engine.step(kFrame);
    m.dice().scriptedThrows.push_back({2, 3});
    Cue c = cueOf(m);
    ASSERT_TRUE(c.cue);
    m.runFor(1.0);
    ASSERT_FALSE(m.manager().ready) << "the match starts 3.5 s in";
    EXPECT_TRUE(dimmed(m)) << "a press now would be ignored";
    EXPECT_FALSE(c.glow->activeSelf());
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 5));
    m.runFor(0.1);
    EXPECT_FALSE(dimmed(m));
    EXPECT_TRUE(c.glow->activeSelf());
    EXPECT_TRUE(c.label->gameObject().activeInHierarchy());
    EXPECT_EQ(c.label->text, "Your turn: tap the dice!");
    EXPECT_GT(c.glow->localScale().x, 1.0f) << "it pops in as the dice become live";
    m.dice().onDiceClick(0);
    ASSERT_TRUE(m.runUntil([&] { return m.dice().DiceState == game::DiceStates::Choosing; }, 10));
    m.runFor(0.05);
    EXPECT_EQ(c.label->text, "Pick the die to walk first");
    m.dice().onDiceClick(0);
    m.runFor(0.05);
    EXPECT_FALSE(c.glow->activeSelf()) << "walking: no press counts";
}

TEST(TurnCueTest, NoCueOnAComputerSeatsTurn) {
    Match m;
    m.start(json{{"scene", "GameScene_0"}, {"seats", json::array({{{"computer", true}}})}});
    Cue c = cueOf(m);
    ASSERT_TRUE(m.runUntil([&] { return m.manager().ready; }, 5));
    for (int i = 0; i < 120; ++i) {
        m.engine.step(kFrame);
        ASSERT_FALSE(c.glow->activeSelf()) << "frame " << i;
    }
    EXPECT_FALSE(dimmed(m));
}
