/*
 * Steps an Engine frame by frame and watches an Animator walk through the states of a small
 * controller. A frame runs the components' updates first and the animators' phase after them; in
 * that phase an animator takes at most one triggered transition and then spends the frame's time,
 * passing on through states whose length runs out. Triggers are therefore requests that stay
 * pending until a transition uses them or resetTrigger drops them. The tests read the outcome from
 * the state's name and time and from what the state listener was told.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"

using namespace engine;

namespace {

// A board piece: it idles, jumps and lands on a trigger, flinches from anywhere, and can win.
// Lengths are sums of halves and quarters so state times add up exactly.
std::shared_ptr<AnimatorController> pieceController() {
    auto c = std::make_shared<AnimatorController>();
    // Each row gives name, length, next state and whether it loops. "idle" and "won" name no next
    // state, so time alone doesn't lead out of them; a jump runs on through "land" back to "idle"
    // after 0.75 s.
    c->states = {
        {"idle", 1.0f, "", true},       {"jump", 0.5f, "land", false},
        {"land", 0.25f, "idle", false}, {"hurt", 0.5f, "idle", false},
        {"won", 0.0f, "", false},
    };
    // The order matters: when several triggers are pending, the first row that fits the current
    // state wins, so "jump" goes ahead of "hurt" in idle.
    c->transitions = {
        {"idle", "jump", "jump"},
        {"*", "hurt", "hurt"},
        {"idle", "win", "won"},
    };
    c->floats = {{"blend", 0.5f}};
    return c;
}

// Gives each test a fresh engine with an empty scene and one animator already in "idle". The
// pointers are owned by the scene, so `piece` and `animator` must not be used after the piece is
// destroyed and a frame has run.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    GameObject* piece = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> entered;  // "from>to" as the listener hears them

    void SetUp() override {
        engine.registerScene("Test", [](Scene&) {});
        engine.loadScene("Test");
        scene = engine.scene();
        piece = &scene->create("piece");
        animator = &piece->addComponent<Animator>();
        // The listener goes in before the controller, because setController enters the entry state
        // at once and reports it with an empty "from": the list starts with ">idle".
        animator->setStateListener([this](const std::string& from, const std::string& to) {
            entered.push_back(from + ">" + to);
        });
        animator->setController(pieceController());
    }
    // An eighth of a second is exact in binary, so repeated frames add up without rounding and
    // state times can be compared with EXPECT_EQ.
    void frame(float seconds = 0.125f) { engine.step(seconds); }
};

// Sets a trigger from its update, as game code does.
struct TriggerInUpdate : Component {
    Animator* target = nullptr;
    std::string trigger;
    void update(float) override {
        // The exchange empties the name as it hands it over, so one assignment sets the trigger in
        // one frame and not in each later one. `target` has to be set before `trigger` is.
        if (!trigger.empty()) target->setTrigger(std::exchange(trigger, {}));
    }
};

}  // namespace

TEST_F(AnimatorFixture, StartsInTheEntryStateAndTellsTheListener) {
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(animator->normalizedTime(), 0);
    EXPECT_EQ(entered, (std::vector<std::string>{">idle"}));

    // A copy of the controller with another entry: "won" is last in the list, so entering it shows
    // the name is followed and not the position.
    auto entryWon = std::make_shared<AnimatorController>(*pieceController());
    entryWon->entry = "won";
    animator->setController(entryWon);
    EXPECT_TRUE(animator->isInState("won"));
}

TEST_F(AnimatorFixture, TriggerMovesTheStateInTheNextAnimatorsPhaseAndIsUsedUp) {
    animator->setTrigger("jump");
    EXPECT_EQ(animator->currentStateName(), "idle") << "not inside setTrigger";
    EXPECT_TRUE(animator->isTriggerSet("jump"));

    frame();
    EXPECT_EQ(animator->currentStateName(), "jump");
    EXPECT_FALSE(animator->isTriggerSet("jump"));
    EXPECT_EQ(animator->stateTime(), 0.125) << "the state entered gets this frame's time";
    // Time in the state over its length: 0.125 / 0.5 = 0.25.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
}

TEST_F(AnimatorFixture, TriggerSetDuringUpdatesFiresInTheSameFrameFromTheStart) {
    // The trigger comes at the end of a long frame: none of that frame counts for the jump,
    // so it lasts as long as it would in short frames.
    auto& setter = scene->create("game").addComponent<TriggerInUpdate>();
    setter.target = animator;
    frame();  // starts the setter
    setter.trigger = "jump";
    frame(0.75f);
    EXPECT_EQ(animator->currentStateName(), "jump");
    EXPECT_EQ(animator->stateTime(), 0);
    frame(0.375f);
    EXPECT_EQ(animator->currentStateName(), "jump");
    // 0.375 s of the jump's 0.5 s are spent, so the next timed change is 0.125 s away, and a frame
    // of just that length reaches "land".
    EXPECT_EQ(animator->nextEventIn(), 0.125);
    frame(0.125f);
    EXPECT_EQ(animator->currentStateName(), "land");
}

TEST_F(AnimatorFixture, AnAnimatorShownDuringAFrameGainsNoTimeInIt) {
    // Shown by the game in a frame's updates, as a die is when it is thrown.
    struct ShowInUpdate : Component {
        GameObject* target = nullptr;
        void update(float) override {
            if (target) std::exchange(target, nullptr)->setActive(true);
        }
    };
    // The jump is begun before hiding so that there is a running state time, 0.125 s, to compare
    // with. An idle animator at zero could not show whether time was wrongly added.
    animator->setTrigger("jump");
    frame();
    piece->setActive(false);
    auto& shower = scene->create("game").addComponent<ShowInUpdate>();
    frame();  // starts the shower
    shower.target = piece;
    frame(0.25f);
    EXPECT_EQ(animator->stateTime(), 0.125) << "as it was hidden";
    frame(0.25f);
    // 0.125 + 0.25: the first frame to count is the one after the frame in which the object was
    // shown.
    EXPECT_EQ(animator->stateTime(), 0.375);
}

TEST_F(AnimatorFixture, TriggerWithNoWayOutOfTheStateWaitsUntilThereIsOne) {
    animator->setTrigger("jump");
    frame();
    animator->setTrigger("win");  // only idle leads to won
    // The jump already has 0.125 s, so 0.5 s more overrun its end by 0.125 s, which go to "land".
    frame(0.5f);                  // jump → land
    EXPECT_EQ(animator->currentStateName(), "land");
    EXPECT_TRUE(animator->isTriggerSet("win"));
    frame(0.25f);  // land → idle, in the same advance that looked at triggers in land
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_TRUE(animator->isTriggerSet("win"));
    // Triggers are looked at once, at the start of an advance. The previous one began in "land",
    // which "win" can't leave, and came to "idle" after that look, so the trigger is taken one
    // frame later.
    frame();
    EXPECT_EQ(animator->currentStateName(), "won");
    EXPECT_FALSE(animator->isTriggerSet("win"));
}

TEST_F(AnimatorFixture, ResetTriggerDropsAPendingOne) {
    animator->setTrigger("jump");
    frame();
    animator->setTrigger("win");
    animator->resetTrigger("win");
    // Long enough to finish the jump and the landing, which need 0.625 s more. The frame after it
    // begins in "idle", where a "win" still pending would be taken.
    frame(2);
    frame();
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorFixture, LongFramePassesThroughTimedStatesCarryingTheRest) {
    animator->setTrigger("jump");
    frame(0.875f);  // 0.5 of jump, 0.25 of land, 0.125 into idle
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(animator->stateTime(), 0.125);
    EXPECT_EQ(entered, (std::vector<std::string>{">idle", "idle>jump", "jump>land", "land>idle"}));
}

TEST_F(AnimatorFixture, StateEndingExactlyOnAFrameHandsOnWithNoTimeCarried) {
    animator->setTrigger("jump");
    frame(0.25f);
    // A state is over as soon as its time reaches its length, not when it passes it: 0.25 + 0.25 =
    // 0.5 ends the jump in this frame.
    frame(0.25f);
    EXPECT_EQ(animator->currentStateName(), "land");
    EXPECT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorFixture, StatesWithoutNextStayAndCountRounds) {
    frame(2.5f);
    EXPECT_EQ(animator->currentStateName(), "idle");
    // The count goes on past 1 for a loop instead of wrapping: 2.5 s in a state of 1 s are two and
    // a half rounds.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.5f);

    animator->setTrigger("win");
    frame();
    frame(3);
    EXPECT_EQ(animator->currentStateName(), "won");
    // Dividing by a length of 0 has no usable result, so such a state reports 1, however long it
    // has been held.
    EXPECT_EQ(animator->normalizedTime(), 1) << "a state of no length has played through";
}

TEST_F(AnimatorFixture, AnyStateTransitionLeavesEveryStateAndRestartsItsOwn) {
    struct Case {
        const char* trigger;  // to get into the state first; "" stays in idle
        float settle;
        const char* before;
    };
    // The settle times pick the state: 0.5 s ends a jump exactly and leaves the piece in "land",
    // while 0.25 s stays inside "hurt", which lasts 0.5 s. The empty trigger names nothing in the
    // controller and is ignored.
    for (const Case& c : {Case{"", 0.125f, "idle"}, Case{"jump", 0.125f, "jump"},
                          Case{"jump", 0.5f, "land"}, Case{"hurt", 0.25f, "hurt"}}) {
        SCOPED_TRACE(c.before);
        // Setting a controller starts over in "idle", so a case doesn't inherit the "hurt" state
        // the one before it ended in.
        animator->setController(pieceController());
        animator->setTrigger(c.trigger);
        frame(c.settle);
        ASSERT_EQ(animator->currentStateName(), c.before);

        animator->setTrigger("hurt");
        frame();
        EXPECT_EQ(animator->currentStateName(), "hurt");
        // Telling for the case that is already in "hurt": going on would give 0.25 + 0.125 =
        // 0.375, so 0.125 proves the state was entered anew.
        EXPECT_EQ(animator->stateTime(), 0.125);
    }
}

TEST_F(AnimatorFixture, OneTransitionPerFrameTakenInTheControllersOrder) {
    animator->setTrigger("hurt");
    animator->setTrigger("jump");  // set later, but its transition is listed first
    frame();
    EXPECT_EQ(animator->currentStateName(), "jump");
    EXPECT_TRUE(animator->isTriggerSet("hurt"));
    // "hurt" wasn't lost by coming second. It stays pending and is taken from "jump" through the
    // "*" row, which fits there too.
    frame();
    EXPECT_EQ(animator->currentStateName(), "hurt");
}

TEST_F(AnimatorFixture, FloatParametersStartAtTheirDefaults) {
    EXPECT_EQ(animator->getFloat("blend"), 0.5f);
    animator->setFloat("blend", 2);
    EXPECT_EQ(animator->getFloat("blend"), 2);
    // Setting a name the controller doesn't declare creates no parameter, so reading it back gives
    // 0 and not 3.
    animator->setFloat("missing", 3);
    EXPECT_EQ(animator->getFloat("missing"), 0);

    animator->setController(pieceController());
    EXPECT_EQ(animator->getFloat("blend"), 0.5f) << "a new controller starts over";
}

TEST_F(AnimatorFixture, UnknownNamesAndMissingControllersAreIgnored) {
    animator->setTrigger("fly");
    EXPECT_FALSE(animator->isTriggerSet("fly"));
    frame();
    EXPECT_EQ(animator->currentStateName(), "idle");

    // Taking the controller away is allowed at any point between frames. After that the setters do
    // nothing and the getters answer with an empty name or 0.
    animator->setController(nullptr);
    animator->setTrigger("jump");
    animator->setFloat("blend", 1);
    frame();
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_FALSE(animator->isInState("idle"));
    EXPECT_EQ(animator->normalizedTime(), 0);
    EXPECT_EQ(animator->getFloat("blend"), 0);

    // An animator that was never given a controller has to survive a trigger and a frame just like
    // one that lost its own.
    auto& fresh = scene->create("fresh").addComponent<Animator>();
    fresh.setTrigger("jump");
    frame();
    EXPECT_EQ(fresh.currentStateName(), "");
}

TEST_F(AnimatorFixture, ControllerThatDoesNotValidateIsRefused) {
    auto broken = pieceController();
    // The transition leads to a state "sky" that isn't in the list, which is what makes the
    // controller invalid.
    broken->transitions.push_back({"idle", "fly", "sky"});
    EXPECT_FALSE(animator->setController(broken));
    // A refusal also drops the controller the animator had from SetUp; it doesn't carry on with
    // the old one. A caller that gets false is left with an animator in no state.
    EXPECT_EQ(animator->controller(), nullptr);
    animator->setTrigger("fly");
    frame();
    EXPECT_EQ(animator->currentStateName(), "");
}

TEST_F(AnimatorFixture, HiddenOrDisabledAnimatorsHoldStill) {
    GameObject& board = scene->create("board");
    piece->setParent(&board);
    animator->setTrigger("jump");

    // The piece is hidden through its parent while its own active flag stays on, so the animator
    // has to heed the state of the whole chain above it.
    board.setActive(false);
    frame(3);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(animator->stateTime(), 0);
    board.setActive(true);
    animator->setEnabled(false);
    frame(3);
    EXPECT_EQ(animator->currentStateName(), "idle");
    // Six seconds of hidden and disabled frames neither use nor drop the trigger; it fires in the
    // first frame in which the animator runs again.
    EXPECT_TRUE(animator->isTriggerSet("jump"));

    animator->setEnabled(true);
    frame();
    EXPECT_EQ(animator->currentStateName(), "jump");
}

TEST_F(AnimatorFixture, FrozenGameTimeHoldsTimeAndTriggers) {
    animator->setTrigger("jump");
    frame();
    // At time scale 0 a step brings no game time and the whole phase holds still. "hurt" could
    // leave "jump" at once, yet it waits. This differs from an animator whose own speed is 0 or
    // less, which still takes triggers.
    engine.time().setTimeScale(0);
    animator->setTrigger("hurt");
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(animator->currentStateName(), "jump");
    EXPECT_EQ(animator->stateTime(), 0.125);
    EXPECT_TRUE(animator->isTriggerSet("hurt"));

    engine.time().setTimeScale(1);
    frame();
    EXPECT_EQ(animator->currentStateName(), "hurt");
}

TEST_F(AnimatorFixture, SpeedScalesStateTime) {
    animator->speed = 2;
    animator->setTrigger("jump");
    // At speed 2 these 0.25 s count as 0.5 s, the full length of the jump.
    frame(0.25f);
    EXPECT_EQ(animator->currentStateName(), "land");

    animator->speed = -1;  // counts as stopped; triggers still fire
    animator->setTrigger("hurt");
    frame();
    frame();
    EXPECT_EQ(animator->currentStateName(), "hurt");
    // Two frames have passed since the trigger was set, but with a speed below zero none of their
    // time is counted, nor is any taken off.
    EXPECT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorFixture, AnimatorsAdvanceInCreationOrderAndLeaveWithTheirObject) {
    GameObject& second = scene->create("second");
    auto& other = second.addComponent<Animator>();
    other.setController(pieceController());
    std::vector<std::string> order;
    // The listeners replace the earlier ones after both controllers are set, so the calls for
    // entering "idle" don't get into `order`.
    animator->setStateListener(
        [&](const std::string&, const std::string&) { order.push_back("piece"); });
    other.setStateListener(
        [&](const std::string&, const std::string&) { order.push_back("second"); });
    // Triggers are set in the reverse of creation order, so the expected result can't come from
    // the order in which they were set.
    other.setTrigger("jump");
    animator->setTrigger("jump");
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"piece", "second"}));
    EXPECT_EQ(scene->animators().count(), 2u);

    // Destruction takes effect during the next frame, which is why one is run before counting.
    scene->destroy(*piece);
    frame();
    EXPECT_EQ(scene->animators().count(), 1u);
    // The second animator has spent 0.125 s twice in its jump, once in each of the two frames
    // before; 0.25 s more make 0.5 s and end it.
    frame(0.25f);
    EXPECT_EQ(other.currentStateName(), "land") << "still advancing";
}

TEST_F(AnimatorFixture, ListenerMaySwapTheControllerMidFrame) {
    auto other = std::make_shared<AnimatorController>();
    other->states = {{"still", 1.0f, "", false}};
    animator->setStateListener([&](const std::string&, const std::string& to) {
        // Setting the controller calls this listener again with "still". The test for "land" keeps
        // that call from setting it once more.
        if (to == "land") animator->setController(other);
    });
    // Swapping inside the listener lets go of this controller while the advance that called the
    // listener is still under way, so the advance must not go on reading states that may be gone.
    animator->setController(pieceController());  // the animator holds the only reference
    animator->setTrigger("jump");
    // 0.5 s of jump and 0.25 s of land would leave 0.125 s for idle. The swap ends the advance
    // instead, and the rest is not handed to "still".
    frame(0.875f);  // would pass land into idle
    EXPECT_EQ(animator->currentStateName(), "still");
    EXPECT_EQ(animator->stateTime(), 0) << "a new controller starts over";
}

TEST_F(AnimatorFixture, AnIdleLoopKeepsTimeWhileItSleepsAndStopsWhileHidden) {
    for (int i = 0; i < 16; ++i) frame();  // 2 s looping in "idle", nothing pending
    // A sleeping loop isn't stepped, so its time has to be worked out when asked for: 16 frames of
    // 0.125 s must read 2.0 all the same.
    EXPECT_DOUBLE_EQ(animator->stateTime(), 2.0);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.0f);
    piece->setActive(false);
    for (int i = 0; i < 8; ++i) frame();  // hidden: time stands still
    EXPECT_DOUBLE_EQ(animator->stateTime(), 2.0);
    piece->setActive(true);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_DOUBLE_EQ(animator->stateTime(), 2.5);
    animator->setTrigger("jump");  // wakes it: the trigger is taken in the next step
    frame();
    EXPECT_EQ(animator->currentStateName(), "jump");
    EXPECT_DOUBLE_EQ(animator->stateTime(), 0.125);
    for (int i = 0; i < 6; ++i) frame();  // jump 0.5 then land 0.25: back to idle
    EXPECT_EQ(animator->currentStateName(), "idle");
    // 0.125 s from the frame that began the jump and six more make 0.875 s; less 0.5 and 0.25 that
    // leaves 0.125 in idle.
    EXPECT_DOUBLE_EQ(animator->stateTime(), 0.125);
}

// Only animators that need steps are walked; what a listener changes during the phase must
// still land as if every animator had been looked at in creation order.
TEST_F(AnimatorFixture, ListenerChangesDuringThePhaseFollowCreationOrder) {
    auto makeAnimator = [&](const char* name) -> Animator& {
        auto& a = scene->create(name).addComponent<Animator>();
        a.setController(pieceController());
        return a;
    };
    // The creation order is piece, "earlier", "later", "hidden". All of them come after the piece,
    // whose listener starts the chain; the names "earlier" and "later" are relative to each other.
    Animator& earlier = makeAnimator("earlier");
    Animator& later = makeAnimator("later");
    GameObject& hiddenObj = scene->create("hidden");
    Animator& shownLater = hiddenObj.addComponent<Animator>();
    shownLater.setController(pieceController());
    // Set before hiding, so the trigger is already pending when the object is shown in the middle
    // of the phase.
    shownLater.setTrigger("jump");
    hiddenObj.setActive(false);
    Animator* madeInThePhase = nullptr;
    frame();  // every idle loop falls asleep

    animator->setStateListener([&](const std::string&, const std::string& to) {
        // Lets the listener act on the jump alone; without it the piece's later state changes
        // would make further "new" animators.
        if (to != "jump") return;
        later.setTrigger("jump");  // made after the piece: taken in this phase
        hiddenObj.setActive(true);
        madeInThePhase = &makeAnimator("new");
        madeInThePhase->setTrigger("jump");
    });
    later.setStateListener([&](const std::string&, const std::string& to) {
        if (to == "jump") earlier.setTrigger("jump");  // already passed: the next phase
    });
    animator->setTrigger("jump");
    frame();
    EXPECT_EQ(later.currentStateName(), "jump");
    // It existed before the phase and its turn was still to come, so being shown midway is enough
    // to be stepped in this phase.
    EXPECT_EQ(shownLater.currentStateName(), "jump");
    EXPECT_EQ(earlier.currentStateName(), "idle");
    ASSERT_NE(madeInThePhase, nullptr);
    // An animator made during the phase comes last in creation order but isn't walked until the
    // next one, even with a trigger waiting.
    EXPECT_EQ(madeInThePhase->currentStateName(), "idle");

    frame();
    EXPECT_EQ(earlier.currentStateName(), "jump");
    EXPECT_EQ(madeInThePhase->currentStateName(), "jump");
}
