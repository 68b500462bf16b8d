// A run nobody watches leaves out what only changes how things look, and nothing else.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SilentAudio.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;

namespace {

struct Counter : Component {
    explicit Counter(Updates kind) : Component(kind) {}
    int updates = 0;
    void update(float) override { ++updates; }
};

std::shared_ptr<AnimatorController> twoStates() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"a", 0.5f, "b", false}, {"b", 0.5f, "a", false}};
    return c;
}

struct UnwatchedRun : EngineFixture {
    Counter* rule = nullptr;
    Counter* display = nullptr;
    Animator* ruleAnimator = nullptr;
    Animator* showAnimator = nullptr;
    GameObject* bat = nullptr;
    GameObject* snowball = nullptr;

    UnwatchedRun() {
        GameObject& o = scene->create("things");
        rule = &o.addComponent<Counter>(Component::Updates::Yes);
        display = &o.addComponent<Counter>(Component::Updates::ForDisplay);
        ruleAnimator = &scene->create("dice").addComponent<Animator>();
        ruleAnimator->setController(twoStates());
        showAnimator = &scene->create("flag").addComponent<Animator>();
        showAnimator->setController(twoStates());
        showAnimator->mattersToRules = false;
        bat = &scene->create("bat");
        auto& flying = bat->addComponent<Body2D>();
        flying.velocity = {1, 0};
        flying.mattersToRules = false;
        snowball = &scene->create("snowball");
        snowball->addComponent<Body2D>().velocity = {1, 0};
        frames(1);  // everything starts
    }
};

}  // namespace

TEST_F(UnwatchedRun, OnlyWhatIsShownStandsStill) {
    engine.setWatched(false);
    frames(3, 0.25f);
    EXPECT_EQ(rule->updates, 4);
    EXPECT_EQ(display->updates, 1) << "its update only changes what is shown";
    EXPECT_EQ(ruleAnimator->currentStateName(), "b");
    EXPECT_EQ(showAnimator->currentStateName(), "a");
    EXPECT_FLOAT_EQ(snowball->position().x, 0.75f + kFrame);
    EXPECT_FLOAT_EQ(bat->position().x, kFrame);

    // Watched again, the shown things go on from where they stood.
    engine.setWatched(true);
    frames(2, 0.25f);
    EXPECT_EQ(display->updates, 3);
    EXPECT_EQ(showAnimator->currentStateName(), "b");
    EXPECT_FLOAT_EQ(bat->position().x, 0.5f + kFrame);
}

TEST_F(UnwatchedRun, AnAnimatorToldLateThatNoRuleReadsItStillStandsStill) {
    engine.setWatched(false);
    frames(1, 0.25f);
    ruleAnimator->mattersToRules = false;  // while it is listed as one that needs steps
    frames(2, 0.25f);
    EXPECT_EQ(ruleAnimator->currentStateName(), "a");
}

TEST_F(UnwatchedRun, NoSoundIsPlayed) {
    auto& source = scene->create("speaker").addComponent<AudioSource>();
    frames(1);
    engine.setWatched(false);
    source.playOneShot(AudioClip{"Sounds/ding"});
    engine.setWatched(true);
    source.playOneShot(AudioClip{"Sounds/wrong"});
    auto& audio = dynamic_cast<SilentAudio&>(engine.audio());
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"Sounds/wrong"}));
}
