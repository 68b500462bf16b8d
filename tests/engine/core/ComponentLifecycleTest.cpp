/*
 * Checks when components start, update, hide, show and are destroyed, by comparing the exact order
 * of entries that Recorder components write to the fixture's log. Within a frame, starts come
 * before updates and removals come last. Changes made between frames therefore show their effect
 * in a later frames() call, except hiding and showing, which are noted without a start having run.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"
#include "support/Recorder.hpp"

using namespace engine;
using namespace enginetest;

using ComponentLifecycleTest = EngineFixture;

TEST_F(ComponentLifecycleTest, StartsOnceBeforeTheFirstUpdate) {
    scene->create("a").addComponent<Recorder>(log, "a");
    scene->create("b").addComponent<Recorder>(log, "b");
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update",
                                             "a:update", "b:update"}));
}

TEST_F(ComponentLifecycleTest, HiddenObjectsNeitherStartNorUpdateUntilShown) {
    GameObject& o = scene->create("a");
    o.addComponent<Recorder>(log, "a");
    // Hidden before any frame has run: the hide is noted although the component has not started,
    // and the start waits for the first frame in which the object is shown.
    o.setActive(false);
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:hide"}));
    o.setActive(true);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:hide", "a:show", "a:start", "a:update"}));
}

TEST_F(ComponentLifecycleTest, DisabledComponentsDoNotUpdate) {
    auto& r = scene->create("a").addComponent<Recorder>(log, "a");
    frames(1);
    r.setEnabled(false);
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update"}));
}

namespace {
// Makes another object the first time it updates.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& log) : log_(log) {}
    void update(float) override {
        if (spawned_) return;
        spawned_ = true;
        // Created in the update phase, after this frame's starts, so the new Recorder has to wait
        // for the next frame.
        scene().create("late").addComponent<Recorder>(log_, "late");
    }

private:
    // Borrowed from the test, which must keep the log alive as long as this component.
    std::vector<std::string>& log_;
    bool spawned_ = false;
};
}  // namespace

TEST_F(ComponentLifecycleTest, ComponentsMadeDuringUpdateStartNextFrame) {
    scene->create("spawner").addComponent<Spawner>(log);
    frames(1);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late:start", "late:update"}));
}

TEST_F(ComponentLifecycleTest, RemovalHappensAtTheEndOfTheFrameWithChildren) {
    GameObject& parent = scene->create("p");
    parent.addComponent<Recorder>(log, "p");
    scene->create("c", &parent).addComponent<Recorder>(log, "c");
    frames(1);
    // Drops the start and update entries, so that the comparison below sees only what removal
    // causes.
    log.clear();
    const auto parentId = parent.id();

    scene->destroy(parent);
    EXPECT_NE(scene->byId(parentId), nullptr) << "still there until the frame ends";
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p:destroy", "c:destroy"}))
        << "an object marked for removal no longer updates";
    EXPECT_EQ(scene->byId(parentId), nullptr);
    EXPECT_EQ(scene->objectCount(), 0u);
}

TEST_F(ComponentLifecycleTest, DelayedRemovalWaitsGameTime) {
    GameObject& o = scene->create("popup");
    o.addComponent<Recorder>(log, "popup");
    scene->destroy(o, 0.5f);
    // With frames of a sixtieth of a second, 29 frames are about 0.483 s and 31 about 0.517 s. The
    // check steps around frame 30, where rounding could decide.
    frames(29);
    EXPECT_EQ(scene->objectCount(), 1u);
    frames(2);
    EXPECT_EQ(scene->objectCount(), 0u);
}

TEST_F(ComponentLifecycleTest, GetComponentFindsByTypeOnTheObjectOrBelow) {
    GameObject& p = scene->create("p");
    auto& r = scene->create("c", &p).addComponent<Recorder>(log, "c");
    // The plain lookup stays on the object itself; only the InChildren form goes down to the
    // child.
    EXPECT_EQ(p.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(p.getComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(scene->findComponents<Recorder>().size(), 1u);
}
