/*
 * Pins down the order of phases within one frame by letting each phase write to a shared log. The
 * first test follows updates, named calls, routines, contacts, removals and the scene change; the
 * second adds input, network answers, socket news, starts, tweens and animators. Both run one
 * frame to get everything started and compare the log of the next. Work asked for in an early
 * phase must land in its own later phase of the same frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"
#include "support/Recorder.hpp"

using namespace engine;
using namespace enginetest;

namespace {
// One component that takes part in every phase of a frame and notes when.
class EveryPhase : public Recorder {
public:
    using Recorder::Recorder;
    void start() override {
        note("start");
        registerCall("due", [this] { note("named call"); });
        // Half a frame puts the due time between two frames, so rounding cannot shift the call by
        // one.
        invoke("due", kFrame / 2);  // due in the next frame
        // The routine suspends at once and notes its entry when it resumes in the next frame,
        // after the named calls.
        startRoutine(body());
    }
    void update(float) override {
        note("update");
        // The first update runs in the frame that starts the component. The second falls in the
        // frame under test and brings the two circles, until then 10 apart with radii of 0.5, onto
        // the same spot.
        if (++updates_ == 2) gameObject().setLocalPosition({0, 0, 0});  // into the other area
    }
    void onTriggerEnter(GameObject& other) override {
        Recorder::onTriggerEnter(other);
        // Both requests are made during the contact phase and wait for the end of the frame. The
        // log shows the order there: this object goes first, then the rest of the old scene, and
        // then the new scene is built.
        scene().destroy(gameObject());
        engine().loadScene("Other");
    }

private:
    int updates_ = 0;
    Routine body() {
        co_await nextFrame();
        note("routine");
    }
};
}  // namespace

TEST(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    // Declared before the engine and so destroyed after it; components that note their own
    // destruction still have a log to write to.
    std::vector<std::string> log;
    Engine engine;
    engine.registerScene("Test", [&](Scene& s) {
        GameObject& mover = s.create("mover");
        mover.setLocalPosition({10, 0, 0});
        mover.addComponent<TriggerArea>(TriggerArea::circle, 0.5f);
        GameObject& still = s.create("still");
        still.addComponent<TriggerArea>(TriggerArea::circle, 0.5f);
        // Added before the mover's recorder although the mover object is older, and still:update
        // is expected first: updates follow the order of the components, not that of the objects.
        still.addComponent<Recorder>(log, "still");
        mover.addComponent<EveryPhase>(log, "mover");
    });
    engine.registerScene("Other", [&](Scene&) { log.push_back("scene Other built"); });
    engine.loadScene("Test");
    engine.step(kFrame);  // starts, nothing moved yet: the two areas are apart
    log.clear();
    engine.step(kFrame);

    EXPECT_EQ(log,
              (std::vector<std::string>{"still:update", "mover:update", "mover:named call",
                                        "mover:routine", "mover:enter still", "still:enter mover",
                                        "mover:destroy", "still:destroy", "scene Other built"}));
    EXPECT_EQ(engine.activeSceneName(), "Other");
}

namespace {
// Asks for one thing of each later phase from its update, so the log shows where each lands.
class AsksEveryPhase : public Recorder {
public:
    using Recorder::Recorder;
    Animator* animator = nullptr;
    void update(float) override {
        note("update");
        // A delay of zero still goes through the tweens, so the entry comes after the named calls
        // and not in the middle of this update.
        scene().tweens().delayedCall(gameObject(), 0, [this] { note("tween"); });
        // Setting the trigger does not switch the state here; the listener hears of it when the
        // animators run, after the tweens.
        animator->setTrigger("go");
        gameObject().setLocalPosition({0, 0, 0});
    }
};
}  // namespace

namespace {
// Awaits a web request; the engine's own client (no network) answers it in the next frame.
Routine awaitsAnswer(Engine& engine, std::vector<std::string>& log) {
    co_await engine.http().get("http://127.0.0.1:1/");
    log.push_back("network");
}
}  // namespace

TEST(FrameOrderTest,
     InputThenWebAnswersAndSocketNewsComeFirstAndTweensAnimatorsThenContactsFollowTheRoutines) {
    std::vector<std::string> log;
    Engine engine;
    engine.registerScene("Test", [](Scene&) {});
    engine.loadScene("Test");
    Scene& s = *engine.scene();

    GameObject& canvas = s.create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& buttonObj = s.create("button", &canvas);
    buttonObj.addComponent<RectTransform>().setSizeDelta({100, 100});
    buttonObj.addComponent<Button>().onClick([&] { log.push_back("input"); });

    GameObject& still = s.create("still");
    still.addComponent<TriggerArea>(TriggerArea::circle, 0.5f);
    GameObject& mover = s.create("mover");
    // Kept apart during the first frame, so that the contact begins only when the update under
    // test moves it to the origin.
    mover.setLocalPosition({10, 0, 0});
    mover.addComponent<TriggerArea>(TriggerArea::circle, 0.5f);
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"idle", 1, "", true}, {"moving", 1, "", true}};
    controller->transitions = {{"idle", "go", "moving"}};
    auto& animator = mover.addComponent<Animator>();
    animator.setController(controller);
    animator.setStateListener([&](const std::string&, const std::string& to) {
        // Other state changes are ignored, so entering idle would leave no entry.
        if (to == "moving") log.push_back("animator");
    });
    engine.step(kFrame);  // everything above starts

    // Added after the first step, so its start and its first update both fall in the frame under
    // test.
    mover.addComponent<AsksEveryPhase>(log, "mover").animator = &animator;
    s.scheduler().invoke(
        nullptr, "call", [&] { log.push_back("named call"); }, 0);
    s.scheduler().start(nullptr, awaitsAnswer(engine, log));
    // The engine's own sockets (no network) fail in the next network phase.
    std::unique_ptr<WebSocket> ws = engine.webSockets().open();
    // The handler is in place before connecting, so the failure cannot pass unheard. The socket
    // has to live through the step below to report it.
    ws->onError([&](const std::string&) { log.push_back("socket error"); });
    ws->connect("ws://127.0.0.1:1/");
    engine.input().tap({0, 0});
    engine.step(kFrame);

    // The still object has no recorder, so the contact appears once, from the mover's side.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "network", "socket error", "mover:start",
                                             "mover:update", "named call", "mover:tween",
                                             "animator", "mover:enter still"}));
}
