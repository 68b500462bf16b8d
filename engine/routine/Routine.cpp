/*
 * Turns a co_await into an entry in the routine's record. The factory functions fill a Wait with
 * relative numbers; once the coroutine has suspended, the awaiter moves that Wait into the record,
 * makes its times absolute and reports it to the scheduler.
 */
#include "engine/routine/Routine.hpp"

#include "engine/routine/Scheduler.hpp"

namespace engine {

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord* rec = h.promise().record;
    if (!rec) return;  // a routine never handed to a scheduler simply stays suspended
    rec->leaf = h;
    rec->wait = std::move(wait);
    Scheduler& s = *rec->scheduler;
    rec->wait.frame = s.frame() + 1;  // no wait ends in the frame it began
    // With the game clock at 12.0, seconds(0.5f) is stored as 12.5, so later checks only compare
    // it with the clock.
    if (rec->wait.kind == Wait::Kind::GameTime) rec->wait.until += s.gameTime();
    if (rec->wait.kind == Wait::Kind::RealTime) rec->wait.until += s.realTime();
    s.noteWait(rec->wait);
}
}  // namespace detail

detail::WaitAwaiter seconds(float s) {
    Wait w;
    w.kind = Wait::Kind::GameTime;
    w.until = s;
    return {std::move(w)};
}

detail::WaitAwaiter realtimeSeconds(float s) {
    Wait w;
    w.kind = Wait::Kind::RealTime;
    w.until = s;
    return {std::move(w)};
}

detail::WaitAwaiter nextFrame() {
    Wait w;
    w.kind = Wait::Kind::Frame;
    return {std::move(w)};
}

detail::WaitAwaiter waitUntil(std::function<bool()> ready) {
    Wait w;
    w.kind = Wait::Kind::Condition;
    w.ready = std::move(ready);
    return {std::move(w)};
}

}  // namespace engine
