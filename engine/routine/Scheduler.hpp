#pragma once

// Runs the routines and the named calls of one scene. Both belong to an owner (a component)
// and end with it. Everything happens on the main thread, in the routines phase of a frame.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.hpp"

namespace engine {

class Time;

// When a named call may run, as far as a fast run that skips idle frames is concerned.
enum class CallTiming {
    OnTime,    // a frame comes when it falls due
    AnyFrame,  // in the first frame at or after it falls due: it asks for no frame itself
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Routines.
    RoutineHandle start(const void* owner, Routine routine);
    void stop(RoutineHandle h);
    void stopAll(const void* owner);
    bool isRunning(RoutineHandle h) const;
    std::size_t routineCount() const;
    // Resumes a routine that waits on outside work (see RoutineWaker), at once; nothing when
    // that routine has ended or waits on something else.
    void wake(std::uint64_t routineId);

    // Named calls: `call` runs after `delay` game seconds, then every `period` seconds when
    // period > 0. Cancelling by name ends every pending call of that name of that owner.
    // A repeating call that falls due several times before a frame comes runs that many
    // times, in due order.
    void invoke(const void* owner, std::string name, std::function<void()> call, float delay,
                float period = 0, CallTiming timing = CallTiming::OnTime);
    void cancelInvoke(const void* owner, std::string_view name);
    void cancelAllInvokes(const void* owner);
    bool isInvoking(const void* owner, std::string_view name) const;

    // Everything the owner started ends; called when a component is removed.
    void ownerRemoved(const void* owner);
    // Everything ends: the scene is going.
    void clear();

    // The routines phase: runs the named calls that are due (in due order), then resumes every
    // routine whose wait is over, in the order they were started.
    void step();

    // Earliest game time at which something timed is due, for callers that want to skip idle
    // time (calls that run in any frame left out); +inf when nothing is waiting on game time.
    // Real-time, frame and condition waits make it the current time (they must be looked at
    // every frame).
    double nextDue() const;

    double gameTime() const;
    double realTime() const;
    std::uint64_t frame() const;

    // A routine began to wait (called by the awaiters).
    void noteWait(const Wait& w);

private:
    struct Call {
        std::uint64_t seq;
        const void* owner;
        std::string name;
        std::function<void()> fn;
        double due;
        float period;
        CallTiming timing;
        bool cancelled = false;
    };
    void noteCallsDue();
    void runDueCalls();
    void resumeDueRoutines();
    bool isDue(const Wait& w) const;
    void resume(RoutineRecord& r);
    void cancel(RoutineRecord& r);
    void compactRecords();

    const Time& time_;
    // Lower bounds of when something can next be due, so that a frame in which nothing is
    // due looks at no call and no routine. They may be early (after a cancel), never late.
    double callsDue_ = std::numeric_limits<double>::infinity();
    double onTimeCallsDue_ = std::numeric_limits<double>::infinity();  // those OnTime
    double routinesDue_ = std::numeric_limits<double>::infinity();
    bool untimedWaits_ = false;  // some routine waits for a frame, real time or a condition
    bool anyFinished_ = false;   // a record is done and can go
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextSeq_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
