#include <gtest/gtest.h>

#include <algorithm>

#include "presentation/Behavior.hpp"
#include "support/PropsFixture.hpp"

using namespace game;
using presentationtest::PropsFixture;

using BehaviorTest = PropsFixture;

TEST_F(BehaviorTest, TurnsClockwiseBySixtyTimesRotateSpeedPerSecond) {
    engine::GameObject& o = scene->create("wheel");
    o.setRotation(30, 10);
    auto& b = o.addComponent<behavior>();
    b.rotateSpeed = 2;
    frames(1);  // starts; updates begin in the same frame
    const float afterFirst = o.rotationZ();
    seconds(1.0);
    EXPECT_NEAR(afterFirst - o.rotationZ(), 120.0f, 1e-2f);
    EXPECT_FLOAT_EQ(o.rotationY(), 30) << "only the view axis turns";
    EXPECT_EQ(o.localScale(), (engine::Vec3{1, 1, 1})) << "no pulse without a scaleRate";
}

TEST_F(BehaviorTest, PulseBouncesBetweenItsBounds) {
    engine::GameObject& o = scene->create("star");
    auto& b = o.addComponent<behavior>();
    b.scaleRate = 0.2f;
    b.scalespeed = 30;  // a twentieth of the way per frame

    float low = 1, high = 1;
    int turnsDown = 0, turnsUp = 0;
    bool wasDown = false;
    for (int i = 0; i < 60 * 20; ++i) {
        frames(1);
        const engine::Vec3 s = o.localScale();
        ASSERT_FLOAT_EQ(s.y, s.x);
        ASSERT_FLOAT_EQ(s.z, s.x);
        low = std::min(low, s.x);
        high = std::max(high, s.x);
        if (b.downScale && !wasDown) ++turnsDown;
        if (!b.downScale && wasDown) ++turnsUp;
        wasDown = b.downScale;
    }
    // It turns once it reaches 1 + scaleRate and once it is back at 1; one frame's step
    // past either bound is all it may overshoot.
    EXPECT_GE(high, 1.2f);
    EXPECT_LT(high, 1.23f);
    EXPECT_LE(low, 1.0f);
    EXPECT_GT(low, 0.98f);
    EXPECT_GE(turnsDown, 3);
    EXPECT_GE(turnsUp, 3);
}

TEST_F(BehaviorTest, LongFrameDoesNotOvershootTheTarget) {
    engine::GameObject& o = scene->create("star");
    auto& b = o.addComponent<behavior>();
    b.scaleRate = 0.2f;
    b.scalespeed = 30;
    engine.step(1.0f);  // a share of 3: clamped to the whole way
    EXPECT_NEAR(o.localScale().x, 1.4f, 1e-5f);
}
