#pragma once

// The way back into a routine that waits on outside work, such as a web request. The work's
// awaiter suspends the routine with suspend(); whoever finishes the work calls wake() on the
// main thread, and the routine goes on at once, in that phase of the frame. A waker names
// its routine by id, so waking one that has ended since does nothing; still, the awaiter
// should drop its waker when it is destroyed (its routine died with it), so that nothing
// keeps a scheduler that may go with its scene.

#include <cstdint>

#include "engine/routine/Routine.hpp"

namespace engine {

class RoutineWaker {
public:
    RoutineWaker() = default;

    // Suspends the routine of `h` until wake(). Empty for a routine that belongs to no
    // scheduler: it then stays suspended, as it would on any other wait.
    static RoutineWaker suspend(Routine::Handle h);

    void wake() const;
    explicit operator bool() const { return scheduler_ != nullptr; }

private:
    RoutineWaker(Scheduler& scheduler, std::uint64_t routine)
        : scheduler_(&scheduler), routine_(routine) {}

    Scheduler* scheduler_ = nullptr;
    std::uint64_t routine_ = 0;
};

}  // namespace engine
