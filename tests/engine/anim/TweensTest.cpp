/*
 * Starts tweens through the scene's Tweens, steps the engine and compares properties and callbacks
 * with values worked out by hand. A tween waits out its delay, reads its start value at that
 * moment, moves toward the target and is dropped on arrival. A step first moves the running tweens
 * and then runs the callbacks of those that ended, in creation order, so callbacks may start,
 * cancel or destroy things without disturbing the movement. A tween belongs to its object:
 * cancelling or destroying that object ends it without a callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"

using namespace engine;

namespace {

// The scene owns the tweens, so each test begins with none running and ends them with its engine.
struct TweensFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.registerScene("Test", [](Scene&) {});
        engine.loadScene("Test");
        scene = engine.scene();
    }
    Tweens& tweens() { return scene->tweens(); }
    // Quarter seconds add up exactly, so midpoints can be compared without slack.
    void frame(float seconds = 0.25f) { engine.step(seconds); }
};

// One property a tween drives, read back the same way the tween writes it.
struct PropertyCase {
    std::string name;
    std::function<Tween(Tweens&, GameObject&, float to, float seconds)> start;
    std::function<float(const GameObject&)> driven;
    std::function<Vec3(const GameObject&)> untouched;  // axes the tween must leave alone
};

std::vector<PropertyCase> propertyCases() {
    return {
        {"moveX", [](Tweens& t, GameObject& o, float to, float s) { return t.moveX(o, to, s); },
         [](const GameObject& o) { return o.position().x; },
         [](const GameObject& o) {
             // The driven axis is put to 0 in both readings, so that comparing before and after
             // shows a change in the other two alone.
             return Vec3{0, o.position().y, o.position().z};
         }},
        {"moveY", [](Tweens& t, GameObject& o, float to, float s) { return t.moveY(o, to, s); },
         [](const GameObject& o) { return o.position().y; },
         [](const GameObject& o) {
             return Vec3{o.position().x, 0, o.position().z};
         }},
        {"moveLocalX",
         [](Tweens& t, GameObject& o, float to, float s) { return t.moveLocalX(o, to, s); },
         [](const GameObject& o) { return o.localPosition().x; },
         [](const GameObject& o) {
             return Vec3{0, o.localPosition().y, o.localPosition().z};
         }},
        {"moveLocalY",
         [](Tweens& t, GameObject& o, float to, float s) { return t.moveLocalY(o, to, s); },
         [](const GameObject& o) { return o.localPosition().y; },
         [](const GameObject& o) {
             return Vec3{o.localPosition().x, 0, o.localPosition().z};
         }},
        {"moveLocal",
         [](Tweens& t, GameObject& o, float to, float s) {
             // This tween drives all three axes. Aiming y and z at their present values lets it
             // share the checks written for a single axis.
             return t.moveLocal(o, {to, o.localPosition().y, o.localPosition().z}, s);
         },
         [](const GameObject& o) { return o.localPosition().x; },
         [](const GameObject& o) {
             return Vec3{0, o.localPosition().y, o.localPosition().z};
         }},
        {"scale",
         [](Tweens& t, GameObject& o, float to, float s) {
             // As with moveLocal, y and z are aimed at where they already are.
             return t.scale(o, {to, o.localScale().y, o.localScale().z}, s);
         },
         [](const GameObject& o) { return o.localScale().x; },
         [](const GameObject& o) {
             return Vec3{0, o.localScale().y, o.localScale().z};
         }},
    };
}

}  // namespace

TEST_F(TweensFixture, EachPropertyMovesLinearlyAndEndsExactlyOnTarget) {
    for (const auto& c : propertyCases()) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene->create(c.name);
        // From far to near: start + (to - start) * 1 misses `to` in floats, so the end
        // must be set, not computed.
        o.setPosition({1000.3f, 2000.7f, 3});
        // Position and scale both get a large x, so every case starts far from its target: at
        // 1000.3, or at 2000.7 for the y cases.
        o.setLocalScale({1000.3f, 2, 3});
        const float start = c.driven(o);
        const Vec3 others = c.untouched(o);
        const float to = 0.1f;
        c.start(tweens(), o, to, 1.0f);

        EXPECT_EQ(c.driven(o), start) << "nothing moves before the first step";
        frame();
        // On the way the value is computed in floats near 1000, where rounding shows, so some
        // slack is given. Start and end are compared exactly.
        EXPECT_NEAR(c.driven(o), start + (to - start) * 0.25f, 1e-3f);
        frame();
        EXPECT_NEAR(c.driven(o), start + (to - start) * 0.5f, 1e-3f);
        EXPECT_TRUE(tweens().isTweening(o));
        // 0.5 s are done, so this makes 1.25 s of a 1 s tween. The value must stop at the target
        // and not run a quarter past it.
        frame(0.75f);  // overshoots the end
        EXPECT_EQ(c.driven(o), to);
        EXPECT_EQ(c.untouched(o), others);
        EXPECT_FALSE(tweens().isTweening(o));
    }
    EXPECT_TRUE(tweens().empty());
}

TEST_F(TweensFixture, WorldAndLocalTweensDifferUnderAMovedParent) {
    GameObject& parent = scene->create("parent");
    parent.setPosition({100, 0, 0});
    GameObject& world = scene->create("world", &parent);
    GameObject& local = scene->create("local", &parent);

    tweens().moveX(world, 110, 0.5f);
    tweens().moveLocalX(local, 10, 0.5f);
    frame(0.5f);

    // The world value passes through the parent's position and gets a little slack; the local one
    // is written as it is and must match exactly.
    EXPECT_NEAR(world.position().x, 110, 1e-4f);
    EXPECT_NEAR(world.localPosition().x, 10, 1e-4f);
    EXPECT_EQ(local.localPosition().x, 10);
    EXPECT_EQ(local.position().x, 110);
}

TEST_F(TweensFixture, TweensOfDifferentAxesOfOneObjectCompose) {
    GameObject& o = scene->create("piece");
    tweens().moveX(o, 4, 1);
    tweens().moveY(o, -8, 0.5f);
    frame();
    // After 0.25 s x has done a quarter of 4 and y, in half the time, half of -8. Each tween
    // writes just its own axis, so neither undoes the other.
    EXPECT_EQ(o.position(), (Vec3{1, -4, 0}));
    frame();
    frame();
    EXPECT_EQ(o.position(), (Vec3{3, -8, 0}));
    frame();
    EXPECT_EQ(o.position(), (Vec3{4, -8, 0}));
}

TEST_F(TweensFixture, EaseShapesTheWayButNotTheEnds) {
    struct Case {
        Ease ease;
        float atQuarter, atHalf;
    };
    // At a quarter InQuad gives 0.25² = 0.0625, OutQuad 1 - 0.75² = 0.4375 and InOutQuad 2 × 0.25²
    // = 0.125. All the values are exact in binary.
    for (const Case& c :
         {Case{Ease::Linear, 0.25f, 0.5f}, Case{Ease::InQuad, 0.0625f, 0.25f},
          Case{Ease::OutQuad, 0.4375f, 0.75f}, Case{Ease::InOutQuad, 0.125f, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(eased(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(eased(c.ease, 0.25f), c.atQuarter);
        EXPECT_FLOAT_EQ(eased(c.ease, 0.5f), c.atHalf);
        EXPECT_EQ(eased(c.ease, 1), 1);
        EXPECT_EQ(eased(c.ease, 2), 1) << "clamped";
    }
    GameObject& o = scene->create("o");
    tweens().moveLocalX(o, 8, 1).setEase(Ease::OutQuad);
    frame(0.5f);
    // Half the time is three quarters of the way with OutQuad: 0.75 × 8 = 6.
    EXPECT_FLOAT_EQ(o.localPosition().x, 6);
}

TEST_F(TweensFixture, StartValueIsReadWhenTheDelayRunsOut) {
    GameObject& o = scene->create("o");
    tweens().moveX(o, 10, 1).setDelay(0.5f);
    frame();
    EXPECT_EQ(o.position().x, 0) << "waiting";
    EXPECT_TRUE(tweens().isTweening(o)) << "a waiting tween counts";
    o.setPosition({4, 0, 0});  // moved by someone else during the delay
    frame();
    EXPECT_EQ(o.position().x, 4) << "the delay ended with no time left to move";
    frame(0.5f);
    // From 4 to 10, halfway is 7. A start value read when the tween was made would have been 0 and
    // given 5.
    EXPECT_EQ(o.position().x, 7) << "halfway from where it was when the tween began";
}

TEST_F(TweensFixture, TimeLeftOverAfterTheDelayAlreadyMoves) {
    GameObject& o = scene->create("o");
    tweens().moveLocalX(o, 8, 1).setDelay(0.25f);
    // 0.25 s go to the delay and the other 0.5 s to the movement, half of its 1 s, so x is at 4 of
    // 8.
    frame(0.75f);
    EXPECT_EQ(o.localPosition().x, 4);
}

TEST_F(TweensFixture, DelayedScaleTweensMakeAPulse) {
    GameObject& o = scene->create("button");
    tweens().scale(o, {1.1f, 1.1f, 1}, 0.1f);
    // Both tweens drive the same scale. The delay keeps the second back until the first is done,
    // and it then starts from the size reached, not from the size at this call.
    tweens().scale(o, {1, 1, 1}, 0.1f).setDelay(0.1f);
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        frame(1 / 60.0f);
        largest = std::max(largest, o.localScale().x);
    }
    // A frame may run past the peak by up to 1/60 s, a sixth of the way back, which is about 0.017
    // of scale; hence the slack of 0.02.
    EXPECT_NEAR(largest, 1.1f, 0.02f);
    EXPECT_EQ(o.localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(tweens().empty());
}

TEST_F(TweensFixture, CallbacksRunInCreationOrderAfterEveryEndingTweenIsOnTarget) {
    GameObject& a = scene->create("a");
    GameObject& b = scene->create("b");
    GameObject& c = scene->create("c");
    std::vector<std::string> heard;
    tweens().moveX(a, 1, 0.5f).setOnComplete([&] {
        heard.push_back("a");
        EXPECT_EQ(a.position().x, 1);
        EXPECT_EQ(b.position().x, 2) << "b, made later and ending in the same step, is set too";
    });
    // b's time is up well before a's, yet both end within the same 0.5 s step. Its callback still
    // comes after a's, since creation order decides and not the moment of ending.
    tweens().moveX(b, 2, 0.25f).setOnComplete([&] { heard.push_back("b"); });
    tweens().moveX(c, 3, 0.5f).setOnComplete([&] { heard.push_back("c"); });

    frame(0.125f);
    EXPECT_TRUE(heard.empty());
    frame(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    frame();
    EXPECT_EQ(heard.size(), 3u) << "each callback runs once";
}

TEST_F(TweensFixture, CallbackRunsInTheStepThatReachesTheEnd) {
    GameObject& o = scene->create("o");
    int calls = 0;
    Tween t = tweens().moveX(o, 1, 0.5f).setOnComplete([&] { ++calls; });
    frame();
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    // The handle may outlive its tween. Calls on it are then ignored, and they neither replace the
    // callback that has run nor start the movement again.
    t.setOnComplete([&] { calls += 100; }).setDelay(1).setEase(Ease::InQuad);  // over: no effect
    frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensFixture, CallbackStartsTweensThatAdvanceFromTheNextStep) {
    GameObject& o = scene->create("o");
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 50; ++i) crowd.push_back(&scene->create("crowd"));
    tweens().moveX(o, 10, 0.25f).setOnComplete([&] {
        tweens().moveX(o, 20, 1);
        // Enough new tweens to make the storage move while the step walks it.
        for (auto* p : crowd) tweens().moveY(*p, 1, 1);
    });
    frame();
    EXPECT_EQ(o.position().x, 10) << "the new tween has not moved yet";
    EXPECT_EQ(crowd.back()->position().y, 0);
    // Fifty moveY tweens and the second moveX; the one that ended is no longer counted.
    EXPECT_EQ(tweens().count(), 51u);
    frame(0.5f);
    // The second move started from 10, where the first one ended, and has done half of the way to
    // 20.
    EXPECT_EQ(o.position().x, 15);
    EXPECT_EQ(crowd.back()->position().y, 0.5f);
}

TEST_F(TweensFixture, CallbackCancellingATweenEndingInTheSameStepSilencesIt) {
    GameObject& a = scene->create("a");
    GameObject& b = scene->create("b");
    bool bHeard = false;
    // Made before b's tween so that its callback runs first. b's own callback is due in the same
    // step but must be checked again before it is called.
    tweens().delayedCall(a, 0.25f, [&] { tweens().cancel(b); });
    tweens().moveX(b, 5, 0.25f).setOnComplete([&] { bHeard = true; });
    frame();
    EXPECT_FALSE(bHeard);
    EXPECT_EQ(b.position().x, 5) << "it had already reached its target";
}

TEST_F(TweensFixture, CancelStopsWhereItIsWithoutCallbacks) {
    GameObject& o = scene->create("o");
    GameObject& other = scene->create("other");
    int calls = 0;
    tweens().moveX(o, 8, 1).setOnComplete([&] { ++calls; });
    tweens().scale(o, {2, 2, 2}, 1).setDelay(0.5f).setOnComplete([&] { ++calls; });
    tweens().delayedCall(o, 0.5f, [&] { ++calls; });
    tweens().moveX(other, 1, 1);
    frame();
    // One tween is moving, one is still in its delay and one is a plain call; cancelling the
    // object has to catch all three.
    tweens().cancel(o);

    EXPECT_FALSE(tweens().isTweening(o));
    EXPECT_TRUE(tweens().isTweening(other));
    EXPECT_EQ(tweens().count(), 1u);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(calls, 0);
    // A quarter of the way to 8: the object stays where the cancel found it, neither put back nor
    // sent on to the end.
    EXPECT_EQ(o.position().x, 2);
    EXPECT_EQ(o.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(other.position().x, 1);
}

TEST_F(TweensFixture, ZeroLengthTweensEndInTheNextStep) {
    GameObject& o = scene->create("o");
    bool called = false, set = false;
    tweens().moveX(o, 5, 0).setOnComplete([&] { set = true; });
    tweens().delayedCall(o, 0, [&] { called = true; });
    // Even without a length the target isn't written inside moveX, so a caller can still attach
    // callbacks before anything happens.
    EXPECT_EQ(o.position().x, 0);
    EXPECT_FALSE(set);
    frame(1 / 60.0f);
    EXPECT_EQ(o.position().x, 5);
    EXPECT_TRUE(set);
    EXPECT_TRUE(called);
}

// Starts tweens from its update, as game code does during a frame.
struct TweenInUpdate : Component {
    std::function<void()> make;
    void update(float) override {
        // The function is moved out before it is called, so it runs once, and it could set `make`
        // again without destroying itself while running.
        if (make) std::exchange(make, {})();
    }
};

TEST_F(TweensFixture, ATweenMadeDuringAFrameStartsAtThatFramesTime) {
    // Made in a half-second frame, it takes its full second from the end of that frame on,
    // as it would had the frame been cut into short ones; one of no length still ends now.
    GameObject& o = scene->create("o");
    auto& maker = scene->create("game").addComponent<TweenInUpdate>();
    bool ended = false, instant = false;
    frame();  // starts the maker
    maker.make = [&] {
        tweens().moveX(o, 4, 1).setOnComplete([&] { ended = true; });
        tweens().delayedCall(o, 0, [&] { instant = true; });
    };
    frame(0.5f);
    EXPECT_EQ(o.position().x, 0);
    // A call with no length needs none of the frame's time, so it can end in the very frame that
    // made it.
    EXPECT_TRUE(instant);
    frame(0.75f);
    // 0.75 of the 1 s, so 3 of 4. Had the half second it was made in counted as well, it would
    // already be over.
    EXPECT_EQ(o.position().x, 3);
    EXPECT_FALSE(ended);
    frame(0.25f);
    EXPECT_TRUE(ended);
}

TEST_F(TweensFixture, ATweenForDisplayHoldsUpNoFrameAndEndsInTheNextOne) {
    GameObject& o = scene->create("o");
    tweens().moveX(o, 4, 1).setForDisplay();
    tweens().delayedCall(o, 3, [] {});
    // The move would end after 1 s, but being for display it isn't reported as an event, which
    // leaves the call at 3 s as the next one.
    EXPECT_EQ(scene->nextEventIn(), 3);
    // Twice the length of the move in one step: it still ends exactly on its target.
    frame(2);
    EXPECT_EQ(o.position().x, 4);
}

TEST_F(TweensFixture, NoGameTimeFreezesEveryTween) {
    GameObject& o = scene->create("o");
    bool called = false;
    tweens().moveX(o, 4, 1);
    tweens().moveY(o, 4, 0);
    tweens().delayedCall(o, 0, [&] { called = true; });
    frame();
    EXPECT_EQ(o.position().x, 1);

    engine.time().setTimeScale(0);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(o.position(), (Vec3{1, 4, 0})) << "the zero-length one ended before the pause";
    EXPECT_TRUE(called);

    bool pausedCall = false;
    // Made while time stands still. A length of 0 isn't enough to end it; it needs a step that
    // brings some game time.
    tweens().delayedCall(o, 0, [&] { pausedCall = true; });
    tweens().moveLocalY(o, 9, 0);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(o.position(), (Vec3{1, 4, 0}));
    EXPECT_FALSE(pausedCall);

    engine.time().setTimeScale(1);
    frame();
    // x moves on by one more quarter from where it was frozen. The object has no parent, so its
    // local y of 9 is its world y too.
    EXPECT_EQ(o.position(), (Vec3{2, 9, 0}));
    EXPECT_TRUE(pausedCall);
}

TEST_F(TweensFixture, HiddenObjectsKeepTweening) {
    GameObject& panel = scene->create("panel");
    bool done = false;
    tweens().moveLocalY(panel, -3, 0.5f).setOnComplete([&] { done = true; });
    // Hiding stops an animator but not a tween: this one reaches its target and reports it while
    // the panel can't be seen.
    panel.setActive(false);
    frame(0.5f);
    EXPECT_EQ(panel.localPosition().y, -3);
    EXPECT_TRUE(done);
}

TEST_F(TweensFixture, RemovedObjectsLoseTheirTweensWithoutCallbacks) {
    GameObject& parent = scene->create("parent");
    GameObject& child = scene->create("child", &parent);
    GameObject& bystander = scene->create("bystander");
    int calls = 0;
    tweens().moveX(parent, 1, 0.25f).setOnComplete([&] { ++calls; });
    tweens().delayedCall(child, 0.25f, [&] { ++calls; });
    tweens().moveX(bystander, 1, 0.5f).setOnComplete([&] { ++calls; });

    scene->destroy(parent);
    // The object is still there until the frame ends, but its tweens are already closed. The
    // handle returned converts to false when no tween was made.
    EXPECT_FALSE(tweens().moveX(parent, 5, 1)) << "nothing new for an object on its way out";
    EXPECT_FALSE(tweens().moveX(child, 5, 1)) << "nor for its children";
    frame();  // the tweens would end in this frame; the removal happens at its end
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().count(), 1u);
    EXPECT_EQ(scene->find("parent"), nullptr);
    frame();
    EXPECT_EQ(calls, 1) << "only the bystander's";
    EXPECT_TRUE(tweens().empty());
}

TEST_F(TweensFixture, ObjectRemovedDuringTheStepIsSkippedByLaterCallbacks) {
    GameObject& a = scene->create("a");
    GameObject& b = scene->create("b");
    bool bHeard = false;
    // The callback runs in the middle of the step, before b's turn. b is still in the scene at
    // that moment, so being marked for removal must be enough to silence its call.
    tweens().delayedCall(a, 0.25f, [&] { scene->destroy(b); });
    tweens().delayedCall(b, 0.25f, [&] { bHeard = true; });
    frame();
    EXPECT_FALSE(bHeard);
}
