// A run nobody watches leaves out what only changes how things look, and nothing else.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SilentAudio.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;

namespace {

// Counts its update calls. The kind handed to Component decides whether an unwatched frame still
// calls update(), so two Counters that differ only in kind show what is left out.
struct Counter : Component {
    explicit Counter(Updates kind) : Component(kind) {}
    int updates = 0;
    void update(float) override { ++updates; }
};

// Notes each update in a shared log and asks for a frame in `soon` seconds.
struct Noted : Component {
    // The log is held by reference, so all Noted components of a test append to one vector and the
    // order of its entries is the order of the updates.
    Noted(Updates kind, std::string named, std::vector<std::string>& into, double frameIn)
        : Component(kind), name(std::move(named)), log(into), soon(frameIn) {}
    std::string name;
    std::vector<std::string>& log;
    double soon;
    void update(float) override { log.push_back(name); }
    // Feeds engine.timeToNextEvent(). INFINITY asks for no frame at all, which suits the tests
    // that look only at the order.
    double nextEventIn() const override { return soon; }
};

// Each state lasts 0.5 s and leads to the other, so the state's name tells how much time reached
// the animator: "a" below 0.5 s, "b" from there up to 1 s.
std::shared_ptr<AnimatorController> twoStates() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"a", 0.5f, "b", false}, {"b", 0.5f, "a", false}};
    return c;
}

// Pairs of components, one that matters to the rules and one that is only for show: counters,
// animators and moving bodies. The rule side of the animators and bodies keeps the default of
// mattersToRules; the show side sets it to false.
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
        // This frame counts in what the tests expect: the counters stand at 1 and both bodies at x
        // = kFrame before a test begins.
        frames(1);  // everything starts
    }
};

}  // namespace

TEST_F(UnwatchedRun, OnlyWhatIsShownStandsStill) {
    engine.setWatched(false);
    frames(3, 0.25f);
    // One update from the fixture's frame and three unwatched ones. The rule animator has run for
    // 0.75 s + kFrame, past the 0.5 s of "a", and the snowball moved 3 × 0.25 at speed 1.
    EXPECT_EQ(rule->updates, 4);
    EXPECT_EQ(display->updates, 1) << "its update only changes what is shown";
    EXPECT_EQ(ruleAnimator->currentStateName(), "b");
    EXPECT_EQ(showAnimator->currentStateName(), "a");
    EXPECT_FLOAT_EQ(snowball->position().x, 0.75f + kFrame);
    EXPECT_FLOAT_EQ(bat->position().x, kFrame);

    // Watched again, the shown things go on from where they stood.
    engine.setWatched(true);
    // The 0.75 s spent unwatched are not made up for: the bat gains just 2 × 0.25, and the flag's
    // animator reaches "b" with these two frames added to its first kFrame.
    frames(2, 0.25f);
    EXPECT_EQ(display->updates, 3);
    EXPECT_EQ(showAnimator->currentStateName(), "b");
    EXPECT_FLOAT_EQ(bat->position().x, 0.5f + kFrame);
}

TEST_F(UnwatchedRun, AnAnimatorToldLateThatNoRuleReadsItStillStandsStill) {
    engine.setWatched(false);
    frames(1, 0.25f);
    // The animator has had 0.25 s + kFrame and is still in "a". Two more steps would take it to
    // "b", so staying in "a" shows that the flag also counts when it changes in mid-run.
    ruleAnimator->mattersToRules = false;  // while it is listed as one that needs steps
    frames(2, 0.25f);
    EXPECT_EQ(ruleAnimator->currentStateName(), "a");
}

TEST_F(UnwatchedRun, NoSoundIsPlayed) {
    auto& source = scene->create("speaker").addComponent<AudioSource>();
    frames(1);
    engine.setWatched(false);
    // Dropped, not put off: watching again does not bring this sound back, so the list of played
    // sounds holds the second one alone.
    source.playOneShot(AudioClip{"Sounds/ding"});
    engine.setWatched(true);
    source.playOneShot(AudioClip{"Sounds/wrong"});
    auto& audio = dynamic_cast<SilentAudio&>(engine.audio());
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"Sounds/wrong"}));
}

TEST_F(UnwatchedRun, UpdatesKeepTheirOrderAndRemovedOnesStopInEitherRun) {
    std::vector<std::string> updates;
    GameObject* b = nullptr;
    for (auto [name, kind] :
         {std::pair{"a", Component::Updates::Yes},
          std::pair{"shown", Component::Updates::ForDisplay},
          std::pair{"b", Component::Updates::Yes}, std::pair{"c", Component::Updates::Yes}}) {
        GameObject& o = scene->create(name);
        o.addComponent<Noted>(kind, name, updates, INFINITY);
        if (std::string(name) == "b") b = &o;
    }
    struct Frame {
        bool watched;
        bool removeB;  // asked before the frame: b is gone at its end
        std::vector<std::string> updates;
    };
    // Watching goes on and off so that "shown" has to come back in its old place between "a" and
    // "b". The removal falls in an unwatched frame, and the watched frame after it must not bring
    // "b" back.
    const Frame frames_[] = {
        {true, false, {"a", "shown", "b", "c"}}, {false, false, {"a", "b", "c"}},
        {true, false, {"a", "shown", "b", "c"}}, {false, true, {"a", "c"}},
        {true, false, {"a", "shown", "c"}},      {false, false, {"a", "c"}},
    };
    for (std::size_t i = 0; i < std::size(frames_); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Frame& f = frames_[i];
        engine.setWatched(f.watched);
        if (f.removeB) scene->destroy(*b);
        updates.clear();
        frames(1);
        EXPECT_EQ(updates, f.updates);
    }
    // One made after the removal updates once, after the others.
    scene->create("d").addComponent<Noted>(Component::Updates::Yes, "d", updates, INFINITY);
    // Lets "d" start; the log is cleared afterwards so that one whole frame is compared. The run
    // is still unwatched from the last row of the table, hence no "shown".
    frames(1);
    updates.clear();
    frames(1);
    EXPECT_EQ(updates, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(UnwatchedRun, AnUpdateLeftOutAsksForNoFrame) {
    // Both sooner than anything the fixture's animators wait for.
    std::vector<std::string> updates;
    scene->create("pulse").addComponent<Noted>(Component::Updates::ForDisplay, "pulse", updates,
                                               0.1);
    scene->create("rule").addComponent<Noted>(Component::Updates::Yes, "rule", updates, 0.2);
    frames(1);
    EXPECT_DOUBLE_EQ(engine.timeToNextEvent(), 0.1) << "watched, the pulse needs its frame";
    // No frame runs between the two checks, so the switch alone has to change the answer from the
    // pulse's 0.1 to the rule's 0.2.
    engine.setWatched(false);
    EXPECT_DOUBLE_EQ(engine.timeToNextEvent(), 0.2) << "unwatched, its update never runs";
}
