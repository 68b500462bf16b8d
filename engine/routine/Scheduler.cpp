/*
 * Keeps a scene's coroutines and delayed calls in two lists and advances both in step(), the calls
 * first. A started routine runs immediately until an awaiter files a wait through noteWait; later
 * steps test that wait and resume the innermost frame. A finished routine's frames are destroyed
 * at once, but its record stays until compactRecords, which is held back while stepping_ is set
 * because the step walks the list by index. The due bounds let a step with nothing due return
 * early.
 */
#include "engine/routine/Scheduler.hpp"

#include <algorithm>

#include "engine/time/Time.hpp"

namespace engine {

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& r : records_)
        if (r->root) r->root.destroy();
    records_.clear();
    calls_.clear();
    callsDue_ = onTimeCallsDue_ = routinesDue_ = std::numeric_limits<double>::infinity();
    untimedWaits_ = anyFinished_ = false;
}

double Scheduler::gameTime() const {
    return time_.time();
}
double Scheduler::realTime() const {
    return time_.realtimeSinceStartup();
}
std::uint64_t Scheduler::frame() const {
    return time_.frameCount();
}

// Takes the frame over from `routine`, whose destructor then no longer destroys it. The record
// lives on the heap, so the pointer kept in the promise stays good when records_ grows.
RoutineHandle Scheduler::start(const void* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = nextId_++;
    rec->owner = owner;
    rec->scheduler = this;
    Routine::Handle h = routine.release();
    // Has to be set before the first resume: the awaiters find the record and its scheduler
    // through it.
    h.promise().record = rec.get();
    rec->root = h;
    rec->leaf = h;
    RoutineRecord& r = *rec;
    records_.push_back(std::move(rec));
    resume(r);  // runs at once up to its first wait
    // The id is read before compacting, which frees the record if the routine has already ended.
    RoutineHandle handle{r.id};
    if (!stepping_) compactRecords();
    return handle;
}

void Scheduler::resume(RoutineRecord& r) {
    // Cleared first, so that a None found after the resume means that no awaiter filed a wait.
    r.wait = Wait{};
    // While this is set, cancel() only marks the routine, since its own code is still on the
    // stack.
    r.running = true;
    r.leaf.resume();
    r.running = false;
    // Suspended on something that is none of our waits: look at it every frame.
    if (!r.done && r.wait.kind == Wait::Kind::None) untimedWaits_ = true;
    if (r.done || r.cancelled) anyFinished_ = true;
    // A coroutine that has ended still holds its frame at the final suspend point, so it is
    // destroyed here, as is one cancelled during this run.
    if ((r.done || r.cancelled) && r.root) {
        r.root.destroy();
        r.root = {};
        r.done = true;
    }
}

void Scheduler::cancel(RoutineRecord& r) {
    if (r.done) return;
    r.cancelled = true;
    anyFinished_ = true;
    // A routine that stops itself is destroyed once it has suspended, never while it runs.
    if (!r.running && r.root) {
        r.root.destroy();
        r.root = {};
        r.done = true;
    }
}

void Scheduler::stop(RoutineHandle h) {
    // Ids start at 1, so an empty handle matches nothing.
    for (auto& r : records_)
        if (r->id == h.id) cancel(*r);
    if (!stepping_) compactRecords();
}

void Scheduler::stopAll(const void* owner) {
    for (auto& r : records_)
        if (r->owner == owner) cancel(*r);
    if (!stepping_) compactRecords();
}

// After one wake, a second does nothing unless the routine has suspended on External again. The
// search ends before the resume, because the routine may start others and so change records_.
void Scheduler::wake(std::uint64_t routineId) {
    RoutineRecord* found = nullptr;
    for (auto& r : records_)
        if (r->id == routineId) found = r.get();
    if (!found || found->done || found->cancelled || found->running ||
        found->wait.kind != Wait::Kind::External)
        return;
    resume(*found);
    if (!stepping_) compactRecords();
}

bool Scheduler::isRunning(RoutineHandle h) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const auto& r) { return r->id == h.id && !r->done; });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->done; }));
}

void Scheduler::invoke(const void* owner, std::string name, std::function<void()> call, float delay,
                       float period, CallTiming timing) {
    // A negative delay counts as zero. A call made with no delay from inside another named call is
    // due already and runs in the same step.
    const double due = time_.time() + std::max(0.0f, delay);
    calls_.push_back(
        Call{nextSeq_++, owner, std::move(name), std::move(call), due, period, timing});
    callsDue_ = std::min(callsDue_, due);
    if (timing == CallTiming::OnTime) onTimeCallsDue_ = std::min(onTimeCallsDue_, due);
}

// Only marks the calls, since this may run inside one of them while runDueCalls is going through
// the list. They are erased at the end of the next pass that gets beyond its early return.
void Scheduler::cancelInvoke(const void* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void Scheduler::cancelAllInvokes(const void* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

// A call that runs once is marked cancelled before it runs, so it no longer counts from within its
// own function; a repeating one still does.
bool Scheduler::isInvoking(const void* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && c.name == name;
    });
}

void Scheduler::ownerRemoved(const void* owner) {
    stopAll(owner);
    cancelAllInvokes(owner);
    if (!stepping_) compactRecords();
}

void Scheduler::step() {
    stepping_ = true;
    runDueCalls();
    resumeDueRoutines();
    stepping_ = false;
    compactRecords();
}

// Lowers the bounds as soon as a wait begins, so that a routine started between steps is not
// missed by the early return in resumeDueRoutines.
void Scheduler::noteWait(const Wait& w) {
    if (w.kind == Wait::Kind::External) return;  // whoever it waits on says when it is due
    if (w.kind == Wait::Kind::GameTime)
        routinesDue_ = std::min(routinesDue_, w.until);
    else
        untimedWaits_ = true;
}

void Scheduler::runDueCalls() {
    const double now = time_.time();
    if (now < callsDue_) return;
    for (;;) {
        // The earliest due call first; calls due at the same time run in the order they were made.
        std::size_t best = calls_.size();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.cancelled || c.due > now) continue;
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.seq < calls_[best].seq))
                best = i;
        }
        if (best == calls_.size()) break;
        Call& c = calls_[best];
        // Taken out of the list: the call may add calls and move the vector. One that runs
        // only once gives its function up; a repeating one keeps it for the next time.
        std::function<void()> fn;
        if (c.period > 0) {
            // Counted from the due time, not from now, so late frames cause no drift: due at 1.0
            // with period 0.5 and seen at 2.1, it runs for 1.0, 1.5 and 2.0 and is next due at
            // 2.5.
            c.due += c.period;
            fn = c.fn;
        } else {
            c.cancelled = true;
            fn = std::move(c.fn);
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    noteCallsDue();
}

void Scheduler::noteCallsDue() {
    callsDue_ = onTimeCallsDue_ = std::numeric_limits<double>::infinity();
    for (const Call& c : calls_) {
        callsDue_ = std::min(callsDue_, c.due);
        if (c.timing == CallTiming::OnTime) onTimeCallsDue_ = std::min(onTimeCallsDue_, c.due);
    }
}

bool Scheduler::isDue(const Wait& w) const {
    // Holds for timed waits too: one begun in frame 10 carries frame 11, so even seconds(0) lasts
    // until the next frame.
    if (w.kind != Wait::Kind::None && time_.frameCount() < w.frame) return false;
    switch (w.kind) {
        case Wait::Kind::None:
            return true;
        case Wait::Kind::GameTime:
            return time_.time() >= w.until;
        case Wait::Kind::RealTime:
            return time_.realtimeSinceStartup() >= w.until;
        case Wait::Kind::Frame:
            return true;
        case Wait::Kind::Condition:
            // A wait without a function counts as met.
            return !w.ready || w.ready();
        case Wait::Kind::External:
            return false;
    }
    return true;
}

void Scheduler::resumeDueRoutines() {
    if (!untimedWaits_ && time_.time() < routinesDue_) return;
    // Routines started during this phase already ran up to their first wait.
    const std::size_t count = records_.size();
    // Indexes stay valid although a resumed routine may start others: records_ can grow here, but
    // compacting waits for the end of the step.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *records_[i];
        if (r.done || r.cancelled || !isDue(r.wait)) continue;
        resume(r);
    }
    // Rebuilt from the records after the pass, because the old bounds still include waits that
    // have just ended.
    routinesDue_ = std::numeric_limits<double>::infinity();
    untimedWaits_ = false;
    for (const auto& r : records_) {
        if (r->done || r->wait.kind == Wait::Kind::External) continue;
        if (r->wait.kind == Wait::Kind::GameTime)
            routinesDue_ = std::min(routinesDue_, r->wait.until);
        else
            untimedWaits_ = true;
    }
}

void Scheduler::compactRecords() {
    if (!anyFinished_) return;
    // A cancelled routine that is still running is not done yet and stays; resume() raises the
    // flag again once it has suspended.
    anyFinished_ = false;
    std::erase_if(records_, [](const auto& r) { return r->done && !r->running; });
}

double Scheduler::nextDue() const {
    const double routines = untimedWaits_ ? time_.time() : routinesDue_;
    return std::min(onTimeCallsDue_, routines);
}

}  // namespace engine
