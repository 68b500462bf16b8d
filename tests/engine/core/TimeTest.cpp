/*
 * Checks that scaling slows game time alone and that a negative scale becomes zero.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.hpp"

using engine::Time;

TEST(TimeTest, ScaleSlowsGameTimeButNotRealTime) {
    Time t;
    t.beginFrame(0.1f);
    t.setTimeScale(0.5f);
    t.beginFrame(0.1f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    // The first frame ran at full speed, the second at half: 0.1 + 0.05.
    EXPECT_NEAR(t.time(), 0.15, 1e-6);
    EXPECT_NEAR(t.realtimeSinceStartup(), 0.2, 1e-6);
    EXPECT_EQ(t.frameCount(), 2u);
    t.setTimeScale(-3);
    EXPECT_EQ(t.timeScale(), 0.0f) << "a negative scale would run time backwards";
}
