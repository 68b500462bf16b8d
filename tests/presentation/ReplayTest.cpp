/*
 * Checks that an effect plays each time its object is shown again, but not when the scene starts.
 * The object is hidden and shown twice, and the animator's state is read during and after each
 * burst.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "presentation/Replay.hpp"
#include "support/PropsFixture.hpp"

using ReplayTest = presentationtest::PropsFixture;

TEST_F(ReplayTest, AReplayedEffectBurstsEachTimeItIsShownAgainAndRestsUnseenBetween) {
    engine::GameObject& evil = scene->create("evil");
    auto& a = evil.addComponent<engine::Animator>();
    // The object rests in "gone". The trigger leads from any state to "burst", which lasts half a
    // second and falls back to "gone" by itself.
    a.setController(std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController{"gone",
                                   {{"gone", 1, "", true}, {"burst", 0.5f, "gone", false}},
                                   {{"*", "burst", "burst"}},
                                   {}}));
    evil.addComponent<game::replayOnShow>().trigger = "burst";
    frames(5);
    EXPECT_EQ(a.currentStateName(), "gone") << "nothing bursts when the scene starts";
    // The second round shows that the effect can be replayed, not just played once.
    for (int knock = 0; knock < 2; ++knock) {
        evil.setActive(false);  // as a knock-back does
        evil.setActive(true);
        frames(2);
        EXPECT_EQ(a.currentStateName(), "burst") << "knock " << knock;
        frames(60);
        EXPECT_EQ(a.currentStateName(), "gone") << "knock " << knock;
    }
}
