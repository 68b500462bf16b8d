/*
 * Checks when the rabbit dashes and which way it faces. An animator listener notes the time and
 * the flip at each entry into "run", so the tests only let time pass and then read the list. The
 * component is added by each test, after the picture is set up as that test needs it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "presentation/Rabbit.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/PropsFixture.hpp"

using namespace game;
using presentationtest::PropsFixture;

namespace {

struct RabbitTest : PropsFixture {
    engine::GameObject& body = scene->create("rabbit");
    engine::Animator& animator = body.addComponent<engine::Animator>();
    engine::SpriteRenderer& picture = body.addComponent<engine::SpriteRenderer>();

    struct Dash {
        double at;
        bool flipX;  // the picture's flip as the dash begins
    };
    std::vector<Dash> dashes;

    RabbitTest() {
        animator.setController(presentationtest::oneShotController("run"));
        animator.setStateListener([this](const std::string&, const std::string& to) {
            // The flip is copied at this moment, since later dashes change it.
            if (to == "run") dashes.push_back({now(), picture.flipX});
        });
    }
};

}  // namespace

TEST_F(RabbitTest, FirstDashKeepsTheFlipAndEveryLaterOneTurnsRound) {
    // Starts flipped, so that keeping the flip can be told from resetting it to false.
    picture.flipX = true;
    auto& r = body.addComponent<rabbit>();
    // With pauses of at most 11 s, 60 s hold at least five dashes; four are needed.
    seconds(60.0);

    ASSERT_GE(dashes.size(), 4u);
    EXPECT_TRUE(dashes[0].flipX) << "the first dash runs the way the picture faces";
    EXPECT_FALSE(dashes[1].flipX);
    EXPECT_TRUE(dashes[2].flipX);
    EXPECT_FALSE(dashes[3].flipX);
    EXPECT_EQ(r.bool_, picture.flipX);
}

TEST_F(RabbitTest, DashesComeAfterSevenToElevenWholeSeconds) {
    body.addComponent<rabbit>();
    seconds(120.0);

    ASSERT_GE(dashes.size(), 10u);
    // The first pause counts from time 0, when the rabbit was added.
    double previous = 0;
    std::set<long> seen;
    for (const Dash& d : dashes) {
        const double pause = d.at - previous;
        // The trigger is taken in the frame the call runs, so the pause is a whole number of
        // seconds give or take a frame.
        EXPECT_GE(pause, 7.0 - 0.02);
        EXPECT_LE(pause, 11.0 + 0.02);
        EXPECT_NEAR(pause, std::round(pause), 0.02);
        // Rounded to whole seconds, so that frame jitter does not pass for a different pause.
        seen.insert(std::lround(pause));
        previous = d.at;
    }
    EXPECT_GT(seen.size(), 1u) << "the pause is drawn anew each time";
}
