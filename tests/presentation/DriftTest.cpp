/*
 * Checks the components that move an effect and remove objects after a time. Each test makes its
 * objects, runs simulated time to just before and just after the expected moment, and asks by id
 * whether they still exist. Ids are taken beforehand, since a reference to a removed object must
 * not be used.
 */
#include <gtest/gtest.h>

#include "presentation/Portal.hpp"
#include "presentation/Translate.hpp"
#include "support/PropsFixture.hpp"

using namespace game;
using presentationtest::PropsFixture;

namespace {

struct DriftTest : PropsFixture {
    // The extra-throw effect: made from a template, then told to go away.
    engine::Template effect{"powerUp", [](engine::GameObject& root) {
                                // destroy is not set here, so each test chooses whether and when
                                // to set it.
                                auto& t = root.addComponent<translate>();
                                t.speed = 1.5f;
                                t.dir = {0, 2, 0};
                                t.timeDestory = 3;
                            }};
};

}  // namespace

TEST_F(DriftTest, MovesAlongDirTimesSpeed) {
    engine::GameObject& o = scene->instantiate(effect, engine::Vec3{-1, 0, 5});
    seconds(1.0);
    // 2 along y times a speed of 1.5 is 3 units in one second.
    EXPECT_NEAR(o.position().y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(o.position().x, -1.0f);
    EXPECT_FLOAT_EQ(o.position().z, 5.0f);
}

TEST_F(DriftTest, DestroySetBeforeStartRemovesItAfterTimeDestory) {
    engine::GameObject& o = scene->instantiate(effect);
    // Set before the first frame, as the flag is read when the component starts.
    o.getComponent<translate>()->destroy = true;
    const auto id = o.id();
    seconds(2.9);
    EXPECT_TRUE(alive(id));
    seconds(0.2);
    EXPECT_FALSE(alive(id));
}

TEST_F(DriftTest, DestroyIsOnlyReadWhenItStarts) {
    engine::GameObject& kept = scene->instantiate(effect);
    engine::GameObject& late = scene->instantiate(effect);
    const auto keptId = kept.id(), lateId = late.id();
    // This frame starts both components, so the flag set next comes too late to matter.
    frames(1);
    late.getComponent<translate>()->destroy = true;
    seconds(10.0);
    EXPECT_TRUE(alive(keptId));
    EXPECT_TRUE(alive(lateId));
}

TEST_F(DriftTest, PortalRemovesItselfTwoSecondsAfterItIsMade) {
    // Time is already running when the portals are made, so a delay counted from the scene's start
    // would fail the 1.9 s check.
    seconds(0.5);
    engine::GameObject& shown = scene->create("portal");
    shown.addComponent<portal>();
    engine::GameObject& hidden = scene->create("portal");
    // Made inactive before the portal is added, so this one is never shown.
    hidden.setActive(false);
    hidden.addComponent<portal>();
    const auto shownId = shown.id(), hiddenId = hidden.id();
    seconds(1.9);
    EXPECT_TRUE(alive(shownId));
    EXPECT_TRUE(alive(hiddenId));
    seconds(0.2);
    EXPECT_FALSE(alive(shownId));
    EXPECT_FALSE(alive(hiddenId)) << "counted from creation, not from being shown";
}
