/*
 * Parks a routine under an External wait, which the routines phase leaves alone, and later resumes
 * it through its scheduler by id.
 */
#include "engine/routine/RoutineWaker.hpp"

#include "engine/routine/Scheduler.hpp"

namespace engine {

RoutineWaker RoutineWaker::suspend(Routine::Handle h) {
    RoutineRecord* rec = h.promise().record;
    if (!rec) return {};
    rec->leaf = h;
    rec->wait = Wait{};
    rec->wait.kind = Wait::Kind::External;
    return RoutineWaker(*rec->scheduler, rec->id);
}

void RoutineWaker::wake() const {
    if (scheduler_) scheduler_->wake(routine_);
}

}  // namespace engine
