/*
 * Checks when a scene change takes effect and what it leaves behind. A load asked for outside a
 * frame happens at once; one asked for during a frame waits until that frame ends. The old scene's
 * objects, routines and named calls go with it, while static values stay. To ask from inside a
 * frame, the tests schedule a named call with no delay and then step the engine.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"
#include "support/Recorder.hpp"

using namespace engine;
using namespace enginetest;

namespace {
struct Survivor {
    // A static belongs to no scene, so loading another one leaves it untouched.
    static inline int matchesPlayed = 0;  // a class-level value, as the game keeps them
};

class Waiter : public Component {
public:
    explicit Waiter(bool& resumed) : resumed_(resumed) {}
    void start() override {
        startRoutine(wait());
        registerCall("tick", [this] { resumed_ = true; });
        // The routine and this repeating call set the same flag, so one check later proves that
        // neither outlived the scene.
        invokeRepeating("tick", 0.5f, 0.5f);
    }

private:
    Routine wait() {
        co_await seconds(0.5f);
        resumed_ = true;
    }
    bool& resumed_;
};
}  // namespace

TEST(SceneLoadingTest, LoadingIsDeferredAndEndsTheOldSceneWhole) {
    std::vector<std::string> log;
    Engine engine;
    bool resumed = false;
    engine.registerScene("GameScene_0", [&](Scene& s) {
        s.create("piece").addComponent<Recorder>(log, "piece");
        s.create("waiter").addComponent<Waiter>(resumed);
    });
    engine.registerScene("MainMenu", [&](Scene& s) { s.create("menu"); });
    ASSERT_TRUE(engine.loadScene("GameScene_0"));
    EXPECT_EQ(engine.activeSceneName(), "GameScene_0") << "outside a frame a load is immediate";
    engine.step(kFrame);
    Survivor::matchesPlayed = 3;

    // The call runs in the middle of the next step, while the old scene is still in use, which is
    // the case that needs the load to be deferred.
    engine.scene()->scheduler().invoke(
        nullptr, "leave", [&] { engine.loadScene("MainMenu"); }, 0);
    engine.step(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    // The waiter writes nothing to the log, so the piece's destruction is the last entry.
    EXPECT_EQ(log.back(), "piece:destroy");
    EXPECT_EQ(engine.scene()->find("piece"), nullptr);
    EXPECT_NE(engine.scene()->find("menu"), nullptr);
    EXPECT_EQ(engine.scene()->scheduler().routineCount(), 0u);

    // About one second in all, twice the half second that the routine and the repeating call were
    // waiting for.
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    EXPECT_FALSE(resumed) << "routines and named calls of the old scene never run again";
    EXPECT_EQ(Survivor::matchesPlayed, 3);
}

TEST(SceneLoadingTest, UnknownSceneChangesNothing) {
    Engine engine;
    engine.registerScene("MainMenu", [](Scene& s) { s.create("menu"); });
    engine.loadScene("MainMenu");
    // The result tells the caller that the name is not registered; the step after it shows that no
    // change was left pending either.
    EXPECT_FALSE(engine.loadScene("GameScene_9"));
    engine.step(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    EXPECT_NE(engine.scene()->find("menu"), nullptr);
}

TEST(SceneLoadingTest, ReloadingTheSameSceneBuildsItAfresh) {
    Engine engine;
    int builds = 0;
    engine.registerScene("GameScene_1", [&](Scene& s) {
        ++builds;
        s.create("board");
    });
    engine.loadScene("GameScene_1");
    GameObject* first = engine.scene()->find("board");
    // Marks the old board. If the reload kept it, the lookup for this name at the end would still
    // succeed.
    first->setName("touched");
    engine.scene()->scheduler().invoke(
        nullptr, "replay", [&] { engine.loadScene(engine.activeSceneName()); }, 0);
    engine.step(kFrame);
    // One build for the first load and one for the reload, although the name is that of the active
    // scene.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(engine.scene()->find("board"), nullptr);
    EXPECT_EQ(engine.scene()->find("touched"), nullptr);
}

TEST(SceneLoadingTest, EveryLoadIsLoggedAndCountedWhenItHappensAndAnUnknownNameIsNot) {
    Engine engine;
    engine.registerScene("init", [](Scene&) {});
    engine.registerScene("GameScene_0", [](Scene&) {});
    // Opened before the first load, so that this load is in the log too.
    engine.log().openInMemory();
    engine.loadScene("init");
    engine.step(kFrame);
    engine.loadScene("GameScene_0");  // asked outside a frame: at once
    engine.loadScene("MainMenu");     // no such scene
    // Gives a load that was wrongly left pending the chance to show up in the count and the log.
    engine.step(kFrame);
    EXPECT_EQ(engine.scenesLoaded(), 2u);
    ASSERT_EQ(engine.log().lines().size(), 2u);
    EXPECT_EQ(engine.log().lines()[0], R"({"t":0.0,"ev":"scene","name":"init"})");
    // One frame lies between the two loads: 1/60 s is 0.01667, written as 0.017.
    EXPECT_EQ(engine.log().lines()[1], R"({"t":0.017,"ev":"scene","name":"GameScene_0"})");
}
