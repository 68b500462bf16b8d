/*
 * Samples poseAt, which turns a motion, a time into the state and the state's length into an
 * offset, a scale and an alpha, and looks motions up by name. One-shot motions are read at the
 * start, part way and at or past the end, looping ones at pairs of times one length apart.
 */
#include <gtest/gtest.h>

#include "engine/render/Motion.hpp"

using engine::Motion;
using engine::poseAt;

TEST(MotionTest, FadesAndPopsRunOnceOverTheStateAndThenHold) {
    EXPECT_FLOAT_EQ(poseAt(Motion::FadeOut, 0, 0.5f).alpha, 1);
    // 0.25 s into a state of 0.5 s is half way, so half the alpha is left.
    EXPECT_FLOAT_EQ(poseAt(Motion::FadeOut, 0.25, 0.5f).alpha, 0.5f);
    EXPECT_FLOAT_EQ(poseAt(Motion::FadeOut, 3, 0.5f).alpha, 0) << "stays gone after the state";
    EXPECT_FLOAT_EQ(poseAt(Motion::FadeIn, 0.25, 0.5f).alpha, 0.5f);
    EXPECT_FLOAT_EQ(poseAt(Motion::PopIn, 0, 1).scale, 0);
    EXPECT_GT(poseAt(Motion::PopIn, 0.6, 1).scale, 1) << "it overshoots";
    EXPECT_FLOAT_EQ(poseAt(Motion::PopIn, 1, 1).scale, 1);
    EXPECT_FLOAT_EQ(poseAt(Motion::FadeOut, 0, 0).alpha, 0) << "a state of no length is over";
}

TEST(MotionTest, LoopingMotionsRepeatEveryLengthAndStayNearRest) {
    for (Motion m :
         {Motion::Bob, Motion::Hop, Motion::Pulse, Motion::Shake, Motion::Sway, Motion::Spin}) {
        for (double t : {0.1, 0.37, 0.8}) {
            const auto a = poseAt(m, t, 0.8f);
            // 0.8 s is one whole length, so 0.1 s and 0.9 s must give the same pose.
            const auto b = poseAt(m, t + 0.8, 0.8f);
            EXPECT_NEAR(a.offset.x, b.offset.x, 1e-4) << static_cast<int>(m);
            EXPECT_NEAR(a.offset.y, b.offset.y, 1e-4) << static_cast<int>(m);
            EXPECT_NEAR(a.scale, b.scale, 1e-4) << static_cast<int>(m);
            // The two distances are added without their signs, so a motion cannot pass by moving
            // far in a negative direction.
            EXPECT_LT(std::abs(a.offset.x) + std::abs(a.offset.y), 0.2f) << static_cast<int>(m);
            EXPECT_FLOAT_EQ(a.alpha, 1);
        }
    }
    EXPECT_GE(poseAt(Motion::Hop, 0.3, 0.8f).offset.y, 0) << "a hop never sinks into the board";
}

TEST(MotionTest, NamesAreTheOnesTheArtUses) {
    EXPECT_EQ(engine::motionFromName("popIn"), Motion::PopIn);
    EXPECT_EQ(engine::motionFromName("fadeOut"), Motion::FadeOut);
    EXPECT_EQ(engine::motionFromName("Hop"), std::nullopt) << "names are case-sensitive";
}
