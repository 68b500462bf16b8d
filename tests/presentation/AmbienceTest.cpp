/*
 * Checks the scenery of each game scene by running simulated time and watching what startAmbience
 * sets going. The fixture's bird template records each bird as it is made, nextBird steps to the
 * next one, and the tests compare birth times, places and directions with the allowed ranges.
 * Smoke is observed through animator state changes, and the sound through a counter in the owner.
 * The owner must register its calls by name, because the ambience schedules them by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "presentation/Ambience.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "presentation/Translate.hpp"
#include "support/PropsFixture.hpp"

using namespace game;
using presentationtest::oneShotController;
using presentationtest::PropsFixture;

namespace {

// Stands in for the game scene controller: it owns the ambience calls by name.
struct AmbienceOwner : engine::Component {
    AmbienceProps props;
    int sounds = 0;
    AmbienceOwner() : Component(Updates::No) {
        // Each spawn schedules its successor under this same name, so the call has to lead back to
        // the same function for the chain to go on. at(0) throws if a bird is asked for before the
        // template is in the list.
        registerCall("spawnbirdJungle", [this] { spawnbirdJungle(*this, props.bird.at(0)); });
        registerCall("spawnbirdMontain", [this] { spawnbirdMontain(*this, props.bird.at(0)); });
        registerCall("RaiseSmoke", [this] { RaiseSmoke(*this, props.smoke); });
        // Counts the calls in place of playing a sound.
        registerCall("play2_3", [this] { ++sounds; });
    }
};

// A bird as it was just after it was made (it may be gone by the time it is looked at).
struct Bird {
    engine::GameObject* object;
    double bornAt;
    engine::Vec3 bornPos;
    bool flipX = false;
    float dirX = 0;
};

class AmbienceTest : public PropsFixture {
protected:
    AmbienceOwner& owner = scene->create("Manager").addComponent<AmbienceOwner>();
    std::vector<Bird> birds;

    AmbienceTest() {
        // The template runs while the bird is being made, before the spawn code has placed or
        // turned it. So only the object and the time are recorded here, and noteLastBird fills in
        // the rest.
        owner.props.bird.push_back({"bird", [this](engine::GameObject& root) {
                                        root.setTag("bird");
                                        root.addComponent<engine::SpriteRenderer>();
                                        auto& t = root.addComponent<translate>();
                                        t.dir = {1, 0, 0};
                                        t.speed = 1;
                                        t.destroy = true;
                                        t.timeDestory = 30;
                                        birds.push_back({&root, now(), {}});
                                    }});
    }

    // Makes objects name0, name1 and so on, each with its own animator that answers to the one
    // trigger. The scene owns them; the pointers are only borrowed.
    std::vector<engine::Animator*> animators(const std::string& name, int count,
                                             const std::string& trigger) {
        std::vector<engine::Animator*> out;
        for (int i = 0; i < count; ++i) {
            auto& a = scene->create(name + std::to_string(i)).addComponent<engine::Animator>();
            a.setController(oneShotController(trigger));
            out.push_back(&a);
        }
        return out;
    }

    // Steps until a bird is made, noting how it was set up; false when none comes in time.
    bool nextBird(double within) {
        // Goes one frame at a time, so that the bird is read in the frame it appears, before it
        // has flown far or been removed.
        const std::size_t before = birds.size();
        const double end = now() + within;
        while (birds.size() == before && now() < end) frames(1);
        if (birds.size() == before) return false;
        noteLastBird();
        return true;
    }
    void noteLastBird() {
        // Reads through the object pointer, so it must be called while the newest bird still
        // exists.
        Bird& b = birds.back();
        b.bornPos = b.object->position();
        b.flipX = b.object->getComponent<engine::SpriteRenderer>()->flipX;
        b.dirX = b.object->getComponent<translate>()->dir.x;
    }
};

bool nearWhole(double t) {
    return std::abs(t - std::round(t)) < 0.02;
}

}  // namespace

TEST_F(AmbienceTest, JungleStaggersButterfliesAndFliesBirdsFromBothSides) {
    owner.props.butterfly = animators("butterfly", 4, "fly");
    startAmbience(owner, "GameScene_0", owner.props);

    for (auto* b : owner.props.butterfly) {
        EXPECT_GE(b->getFloat("offset"), 0.1f);
        EXPECT_LE(b->getFloat("offset"), 1.0f);
    }
    // Different values show that the offset is drawn for each butterfly and not once for the whole
    // group.
    EXPECT_NE(owner.props.butterfly[0]->getFloat("offset"),
              owner.props.butterfly[1]->getFloat("offset"));

    // 9.9 s here and up to 4.2 s more reach 14.1 s, just past the latest allowed first bird at 14
    // s.
    seconds(9.9);
    EXPECT_TRUE(birds.empty()) << "no bird before 10 s";
    ASSERT_TRUE(nextBird(4.2));
    EXPECT_LE(birds[0].bornAt, 14.02);
    EXPECT_TRUE(nearWhole(birds[0].bornAt));

    bool sawLeft = false, sawRight = false;
    // Eleven more birds make twelve, enough draws to expect both sides below. Each gap is measured
    // from the bird before, so lateness does not add up.
    for (int i = 1; i < 12; ++i) {
        const double previous = birds.back().bornAt;
        ASSERT_TRUE(nextBird(14.1)) << "bird " << i;
        const double gap = birds.back().bornAt - previous;
        EXPECT_GE(gap, 10.0 - 0.02);
        EXPECT_LE(gap, 14.0 + 0.02);
        EXPECT_TRUE(nearWhole(gap));
    }
    for (const Bird& b : birds) {
        EXPECT_FLOAT_EQ(b.bornPos.z, -2.0f);
        EXPECT_GE(b.bornPos.y, -5.52f);
        EXPECT_LE(b.bornPos.y, -0.5f);
        EXPECT_FLOAT_EQ(std::abs(b.bornPos.x), 4.8f);
        const bool right = b.bornPos.x > 0;
        (right ? sawRight : sawLeft) = true;
        EXPECT_EQ(b.flipX, right);
        // The template's dir.x is 1. A bird on the right gets -2, so it flies inwards and twice as
        // fast as one from the left.
        EXPECT_FLOAT_EQ(b.dirX, right ? -2.0f : 1.0f) << "the left side keeps the template's";
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
}

TEST_F(AmbienceTest, BirdFromTheRightFliesLeft) {
    // Made one by one until the draw puts one on the right.
    for (int i = 0; i < 40 && (birds.empty() || birds.back().object->position().x < 0); ++i) {
        spawnbirdJungle(owner, owner.props.bird[0]);
        // The spawn was called directly and no frame has run since, so the position read here is
        // still the one it was born at.
        noteLastBird();
    }
    ASSERT_GT(birds.back().bornPos.x, 0);
    EXPECT_TRUE(birds.back().flipX);
    engine::GameObject& bird = *birds.back().object;
    seconds(1.0);
    // From x = 4.8 with dir.x = -2 and the template's speed of 1, one second brings it to 2.8.
    EXPECT_NEAR(bird.position().x, 4.8f - 2.0f, 0.05f);
    EXPECT_TRUE(owner.isInvoking("spawnbirdJungle")) << "each bird schedules the next";
}

TEST_F(AmbienceTest, MountainBirdsFlyHigher) {
    startAmbience(owner, "GameScene_2", owner.props);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(nextBird(14.1));
    // The range is -1 to 5, against -5.52 to -0.5 in the jungle.
    for (const Bird& b : birds) {
        EXPECT_GE(b.bornPos.y, -1.0f);
        EXPECT_LE(b.bornPos.y, 5.0f);
    }
    EXPECT_FALSE(owner.isInvoking("spawnbirdJungle"));
}

TEST_F(AmbienceTest, VolcanoSendsTheBatRaisesSmokeAndRepeatsTheSound) {
    owner.props.lava = animators("lava", 3, "flow");
    owner.props.smoke = animators("smoke", 3, "show");
    auto& bat = scene->create("bat").addComponent<engine::Body2D>();
    owner.props.batrigid = &bat;
    std::vector<double> puffs;
    // Counts by vent, beside the common list of times, so that a vent that never puffs is noticed.
    std::vector<int> puffed(3, 0);
    for (int i = 0; i < 3; ++i)
        owner.props.smoke[static_cast<std::size_t>(i)]->setStateListener(
            [&, i](const std::string&, const std::string& to) {
                // The listener hears every state change; only entering "show" is a puff.
                if (to != "show") return;
                puffs.push_back(now());
                ++puffed[static_cast<std::size_t>(i)];
            });

    startAmbience(owner, "GameScene_1", owner.props);
    EXPECT_EQ(bat.velocity, (engine::Vec2{1.3f, 1.3f}));
    for (auto* l : owner.props.lava) {
        EXPECT_GE(l->getFloat("offset"), 0.1f);
        EXPECT_LE(l->getFloat("offset"), 1.0f);
    }
    EXPECT_FALSE(owner.isInvoking("spawnbirdJungle"));

    // 4.9 s and then 0.2 s more close in on the 5 s mark, before which neither smoke nor sound may
    // come.
    seconds(4.9);
    EXPECT_TRUE(puffs.empty());
    EXPECT_EQ(owner.sounds, 0);
    seconds(0.2);
    EXPECT_EQ(owner.sounds, 1);
    seconds(60.0);  // to 65.1 s: the sound at 5, 25, 45 and 65 s
    EXPECT_EQ(owner.sounds, 4);

    // Even with a first puff at 9 s and gaps of 6 s there would be ten by 65.1 s, so eight leaves
    // room.
    ASSERT_GE(puffs.size(), 8u);
    EXPECT_GE(puffs[0], 5.0);
    EXPECT_LE(puffs[0], 9.02);
    for (std::size_t i = 1; i < puffs.size(); ++i) {
        const double gap = puffs[i] - puffs[i - 1];
        // The gap is one of two whole values, 5 or 6 s, not anything in between.
        EXPECT_TRUE(std::abs(gap - 5.0) < 0.02 || std::abs(gap - 6.0) < 0.02) << gap;
    }
    for (int n : puffed) EXPECT_GT(n, 0) << "every vent gets its turn";
    EXPECT_TRUE(owner.isInvoking("RaiseSmoke"));
}

TEST_F(AmbienceTest, SmokeWithoutVentsKeepsItsSchedule) {
    // First a list with a null vent, then an empty one: neither may crash, and neither may break
    // the chain of calls.
    owner.props.smoke = {nullptr};
    RaiseSmoke(owner, owner.props.smoke);
    owner.props.smoke.clear();
    RaiseSmoke(owner, owner.props.smoke);
    EXPECT_TRUE(owner.isInvoking("RaiseSmoke"));
    // Long enough for several gaps of 5 or 6 s, so the call must have run on the empty list and
    // scheduled itself again.
    seconds(20.0);
    EXPECT_TRUE(owner.isInvoking("RaiseSmoke"));
}

TEST_F(AmbienceTest, OtherScenesAndMissingPropsStartNothing) {
    // This comes first because the volcano below leaves calls pending, which would spoil the check
    // that nothing was started.
    startAmbience(owner, "MainMenu", owner.props);
    for (const char* name : {"spawnbirdJungle", "spawnbirdMontain", "RaiseSmoke", "play2_3"})
        EXPECT_FALSE(owner.isInvoking(name)) << name;

    startAmbience(owner, "GameScene_1", owner.props);  // no bat, lava or smoke
    EXPECT_TRUE(owner.isInvoking("RaiseSmoke"));
    EXPECT_TRUE(owner.isInvoking("play2_3"));
}
