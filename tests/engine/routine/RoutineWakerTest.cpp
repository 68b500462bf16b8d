/*
 * Suspends routines on work that ends outside the scheduler and resumes them through a
 * RoutineWaker. Awaiting OutsideWork stores a waker for the suspended routine, and the test later
 * calls wake on it. A wake counts only while the routine still waits on that work: later or after
 * a stop it does nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/routine/RoutineWaker.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;

namespace {
// Outside work in its simplest form: whoever holds the waker finishes it.
struct OutsideWork {
    RoutineWaker waker;
    // It is never ready beforehand, so co_await always suspends and await_suspend always gets to
    // store a waker.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { waker = RoutineWaker::suspend(h); }
    void await_resume() const noexcept {}
};

class Waiter : public Component {
public:
    explicit Waiter(std::vector<std::string>& log) : log_(log) {}
    // The work is a member and not a local of the routine, so the test can reach the waker while
    // the routine is suspended.
    OutsideWork work;
    Routine waits() {
        co_await work;
        log_.push_back("woken");
        co_await seconds(1);
        log_.push_back("a second later");
    }
    Routine waitsInside() {
        co_await waits();
        log_.push_back("outer goes on");
    }

private:
    std::vector<std::string>& log_;
};
using RoutineWakerTest = EngineFixture;
}  // namespace

TEST_F(RoutineWakerTest, AnOutsideWaitEndsOnlyWhenWokenAndAsksForNoFrame) {
    auto& w = scene->create("waiter").addComponent<Waiter>(log);
    frames(1);
    w.startRoutine(w.waits());
    frames(120);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(std::isinf(engine.timeToNextEvent()));  // a fast run may skip ahead
    w.work.waker.wake();                                // at once, not in some later routines phase
    EXPECT_EQ(log, (std::vector<std::string>{"woken"}));
    w.work.waker.wake();  // it waits on seconds now: a stray wake changes nothing
    EXPECT_EQ(log.size(), 1u);
    // 61 frames are just over the one second wait that began with the wake.
    frames(61);
    EXPECT_EQ(log, (std::vector<std::string>{"woken", "a second later"}));
}

TEST_F(RoutineWakerTest, WakingARoutineThatEndedDoesNothing) {
    auto& w = scene->create("waiter").addComponent<Waiter>(log);
    frames(1);
    const RoutineHandle routine = w.startRoutine(w.waits());
    w.stopRoutine(routine);
    // The waker outlives the routine it was made for, so it must notice that there is nothing left
    // to resume.
    w.work.waker.wake();
    frames(61);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineWakerTest, AnInnerRoutineWokenGoesOnAndReturnsToItsCaller) {
    auto& w = scene->create("waiter").addComponent<Waiter>(log);
    frames(1);
    w.startRoutine(w.waitsInside());
    frames(2);
    // The waker belongs to the inner routine, which suspended; the outer one goes on only when
    // that has ended.
    w.work.waker.wake();
    frames(61);
    EXPECT_EQ(log, (std::vector<std::string>{"woken", "a second later", "outer goes on"}));
}
