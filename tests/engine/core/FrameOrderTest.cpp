#include <gtest/gtest.h>

#include "engine/physics/TriggerArea.hpp"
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
        invoke("due", kFrame / 2);  // due in the next frame
        startRoutine(body());
    }
    void update(float) override {
        note("update");
        if (++updates_ == 2) gameObject().setLocalPosition({0, 0, 0});  // into the other area
    }
    void onTriggerEnter(GameObject& other) override {
        Recorder::onTriggerEnter(other);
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
    std::vector<std::string> log;
    Engine engine;
    engine.registerScene("Test", [&](Scene& s) {
        GameObject& mover = s.create("mover");
        mover.setLocalPosition({10, 0, 0});
        mover.addComponent<TriggerArea>(TriggerArea::circle, 0.5f);
        GameObject& still = s.create("still");
        still.addComponent<TriggerArea>(TriggerArea::circle, 0.5f);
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
