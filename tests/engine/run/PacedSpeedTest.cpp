// A paced run at a speed above 1 plays the same frames closer together.

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/run/FixedStepLoop.hpp"

namespace {

// Each run gets an engine of its own, so neither game time nor frame counts carry over from one to
// the next.
engine::LoopResult pacedRun(double speed) {
    engine::Engine engine(1);
    engine.registerScene("Empty", [](engine::Scene&) {});
    engine.loadScene("Empty");
    engine::LoopOptions loop;
    loop.speed = speed;
    loop.maxFrames = 30;
    return engine::runFixedSteps(engine, loop);
}

TEST(PacedSpeed, PlaysTheSameFramesInAFractionOfTheWallTime) {
    const engine::LoopResult slow = pacedRun(1);
    const engine::LoopResult quick = pacedRun(6);
    EXPECT_EQ(slow.frames, 30u);
    EXPECT_EQ(quick.frames, 30u);
    EXPECT_DOUBLE_EQ(quick.gameSeconds, slow.gameSeconds);
    EXPECT_GE(slow.wallSeconds, 0.49) << "paced to the wall clock";
    // 30 frames at 60 a second are 0.5 s, and 0.49 leaves a little slack. At speed 6 the same
    // floor is about 0.082 s.
    EXPECT_GE(quick.wallSeconds, 0.49 / 6);
    EXPECT_LT(quick.wallSeconds, slow.wallSeconds);
}

}  // namespace
