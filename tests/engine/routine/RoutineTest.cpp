/*
 * Starts coroutines on a component and steps frames to see when they resume, in what order and
 * when their frames are destroyed. Host's routines write to the fixture's log at each stage, and
 * an Alive object inside some of them shows whether their locals still exist. A routine ends by
 * running out, by being stopped, with its owner or with its scene.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;

namespace {
// Counts live instances so a test can see that a routine's frame was really destroyed.
struct Alive {
    // The count is shared by all tests in the program, so a routine left over from one would upset
    // the next.
    static inline int count = 0;
    Alive() { ++count; }
    ~Alive() { --count; }
    // A copy made by the default constructor would lower the count when destroyed without ever
    // having raised it.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
};

class Host : public Component {
public:
    explicit Host(std::vector<std::string>& log) : log_(log) {}
    std::vector<std::string>& log_;

    Routine steps() {
        log_.push_back("begin");
        co_await seconds(0.5f);
        log_.push_back("after 0.5 s");
        co_await nextFrame();
        log_.push_back("next frame");
    }
    // The wait is far longer than any test plays, so the guard goes away only when the suspended
    // coroutine is destroyed.
    Routine holdsAlive() {
        Alive guard;
        co_await seconds(100);
        log_.push_back("never");
    }
    Routine inner() {
        Alive guard;
        log_.push_back("inner begin");
        co_await seconds(0.25f);
        log_.push_back("inner end");
    }
    Routine outer() {
        log_.push_back("outer begin");
        co_await inner();
        log_.push_back("outer end");
    }
    Routine realtime() {
        co_await realtimeSeconds(0.5f);
        log_.push_back("real");
    }
    Routine gametime() {
        co_await seconds(0.5f);
        log_.push_back("game");
    }
    // The handle exists only once startRoutine has returned, so it comes in as a pointer. The
    // first wait matters: without it the routine would read the handle before the caller had
    // assigned it.
    Routine stopsItself(RoutineHandle* self) {
        co_await nextFrame();
        log_.push_back("stopping");
        // Stopping does not cut the routine off in the middle of a step; it must not get past its
        // next wait.
        stopRoutine(*self);
        co_await nextFrame();
        log_.push_back("never");
    }
};

struct RoutineTest : EngineFixture {
    Host& host = scene->create("host").addComponent<Host>(log);
    // This runs before the fixture's members are destroyed, so a test must have ended its routines
    // itself by the end of its body.
    void TearDown() override { EXPECT_EQ(Alive::count, 0) << "a routine frame leaked"; }
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenByGameTime) {
    host.startRoutine(host.steps());
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    frames(29);  // 0.483 s
    EXPECT_EQ(log.size(), 1u);
    frames(1);  // 0.5 s
    EXPECT_EQ(log.back(), "after 0.5 s");
    frames(1);
    EXPECT_EQ(log.back(), "next frame");
    // A routine that has run to its end leaves the scheduler without being stopped.
    EXPECT_EQ(scene->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, NoWaitEndsInTheFrameItBegan) {
    struct Zero : Component {
        int resumed = 0;
        Routine r() {
            co_await seconds(0);
            ++resumed;
        }
        void update(float) override {
            // The flag lets only the first update start the routine, so resumed counts the waits
            // of a single one.
            if (!started_) startRoutine(r());
            started_ = true;
        }
        bool started_ = false;
    };
    auto& z = scene->create("z").addComponent<Zero>();
    frames(1);
    EXPECT_EQ(z.resumed, 0) << "a zero wait started in update resumes next frame";
    frames(1);
    EXPECT_EQ(z.resumed, 1);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCaller) {
    host.startRoutine(host.outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin"}));
    EXPECT_EQ(Alive::count, 1);
    // 15 frames are 0.25 s, the inner wait. The caller goes on in the same frame, so both end
    // lines are there at once.
    frames(15);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(Alive::count, 0);
}

TEST_F(RoutineTest, EndsWithItsOwnerWithoutResuming) {
    host.startRoutine(host.holdsAlive());
    host.startRoutine(host.outer());
    // One guard belongs to holdsAlive and one to the inner routine; outer has none of its own.
    EXPECT_EQ(Alive::count, 2);
    scene->destroy(host.gameObject());
    frames(1);
    EXPECT_EQ(Alive::count, 0) << "both chains, inner frames included, are destroyed";
    EXPECT_EQ(scene->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenTheSceneUnloads) {
    host.startRoutine(host.holdsAlive());
    EXPECT_EQ(Alive::count, 1);
    engine.loadScene("Other");
    // No frame is played in between, so loading another scene must destroy the waiting routine at
    // once.
    EXPECT_EQ(Alive::count, 0);
}

TEST_F(RoutineTest, StopByHandleAndFromInside) {
    RoutineHandle h = host.startRoutine(host.holdsAlive());
    EXPECT_TRUE(scene->scheduler().isRunning(h));
    host.stopRoutine(h);
    EXPECT_FALSE(scene->scheduler().isRunning(h));
    EXPECT_EQ(Alive::count, 0);

    RoutineHandle self;
    self = host.startRoutine(host.stopsItself(&self));
    // The first frame reaches the stop; the other two would let the last line appear if the
    // routine still ran.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"stopping"}));
    EXPECT_FALSE(scene->scheduler().isRunning(self));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealTimeWaits) {
    host.startRoutine(host.gametime());
    host.startRoutine(host.realtime());
    engine.time().setTimeScale(0);
    // 60 frames are one second of real time, past the real wait of 0.5 s, while game time stands
    // still.
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    EXPECT_EQ(engine.time().time(), 0.0);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 1.0, 1e-4);
    engine.time().setTimeScale(1);
    frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, WaitUntilIsCheckedEveryFrame) {
    bool answered = false;
    struct Caller : Component {
        bool* answered;
        std::vector<std::string>* log;
        Routine ask() {
            co_await waitUntil([this] { return *answered; });
            log->push_back("answer");
        }
    };
    auto& c = scene->create("caller").addComponent<Caller>();
    // Both pointers are set before the start, because startRoutine runs the routine at once and
    // its condition reads through one of them.
    c.answered = &answered;
    c.log = &log;
    c.startRoutine(c.ask());
    frames(10);
    EXPECT_TRUE(log.empty());
    answered = true;
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"answer"}));
}
