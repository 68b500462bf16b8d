/*
 * Steps one animator's state machine. advance takes at most one pending trigger, adds the scaled
 * frame time and follows states whose length has run out; each state entry goes through enter,
 * which tells the listener. Pending triggers live in two parallel vectors, name and frame number,
 * until one is taken or reset. With nothing to wait for, the animator sleeps and its time is
 * computed from the animators' clock; wake writes that time back into stateTime_.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/anim/Animators.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
// Data is checked for rings of states without length, so this only spreads a huge frame
// over the following ones instead of passing hundreds of states at once.
constexpr int maxEntriesPerAdvance = 256;
}  // namespace

void Animator::onAttach() {
    startsNow();
    scene().animators().add(*this);
}

std::uint64_t Animator::frameNow() const {
    return engine().time().frameCount();
}

void Animator::startsNow() {
    startedInFrame_ = frameNow();
}

bool Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    std::string why;
    // A null controller is not checked: it clears the animator and counts as success, so false
    // comes back only after a failed check.
    const bool refused = controller && !scene().animators().passesChecks(controller, &why);
    if (refused) {
        std::fprintf(stderr, "dicerace: animator on '%s' refuses its controller: %s\n",
                     gameObject().name().c_str(), why.c_str());
        controller.reset();
    }
    wake();
    auto previous = std::exchange(controller_, std::move(controller));  // alive for the listener
    // With -1 current() is null, so enter reports "" as the state left instead of looking up the
    // old number in the new controller.
    state_ = -1;
    stateTime_ = 0;
    pendingTriggers_.clear();
    triggerFrames_.clear();
    floats_.clear();
    if (controller_) {
        // The defaults go in before enter, whose listener may already call getFloat or setFloat.
        for (const auto& f : controller_->floats) floats_.push_back(f.defaultValue);
        enter(controller_->entryIndex(), 0);
        startsNow();
    }
    return !refused;
}

void Animator::setTrigger(std::string_view name) {
    if (!mattersToRules && !engine().watched()) return;  // nobody would see where it leads
    // Setting a pending trigger again changes nothing: set in frame 7 and again in frame 8, it
    // keeps frame 7 and is taken once.
    if (!controller_ || !controller_->hasTrigger(name) || isTriggerSet(name)) return;
    wake();
    pendingTriggers_.emplace_back(name);
    triggerFrames_.push_back(frameNow());
}

// Asleep since clock 10 with stateTime_ 0.5 and speed 2, it gives 0.5 + 3 * 2 = 6.5 at clock 13.
double Animator::stateTime() const {
    if (!asleep_) return stateTime_;
    const double clock = scene().animators().clock();
    return stateTime_ + (clock - asleepSince_) * static_cast<double>(speed > 0 ? speed : 0.0f);
}

void Animator::sleepIfIdle() {
    const AnimatorState* s = current();
    if (!s || !pendingTriggers_.empty() || !s->next.empty()) return;
    asleep_ = true;
    // The clock already includes this frame's dt, which advance has just dealt with, so the nap
    // adds only the time of later frames.
    asleepSince_ = scene().animators().clock();
    scene().animators().refresh(*this);
}

void Animator::wake() {
    if (!asleep_) return;
    // Read while asleep_ is still set, or the nap would be missing from the sum.
    stateTime_ = stateTime();
    asleep_ = false;
    scene().animators().refresh(*this);
}

void Animator::onShow() {
    startsNow();
    scene().animators().refresh(*this);
}

void Animator::onHide() {
    // The clock runs on while the object is hidden; ending the nap keeps that time out of the
    // state.
    wake();
    // wake returns early for an animator that was not asleep, so that case needs its own refresh.
    scene().animators().refresh(*this);
}

void Animator::onEnabledChanged() {
    if (enabled()) startsNow();
    if (!enabled()) wake();
    scene().animators().refresh(*this);
}

bool Animator::needsSteps() const {
    return !asleep_ && enabled() && gameObject().activeInHierarchy() &&
           (mattersToRules || engine().watched());
}

void Animator::resetTrigger(std::string_view name) {
    // Backwards, so that an erase moves only entries already looked at.
    for (std::size_t i = pendingTriggers_.size(); i-- > 0;)
        if (pendingTriggers_[i] == name) dropTrigger(i);
}

// Both vectors lose the same index, since fireTrigger finds a trigger's frame by the position of
// its name.
void Animator::dropTrigger(std::size_t i) {
    pendingTriggers_.erase(pendingTriggers_.begin() + static_cast<std::ptrdiff_t>(i));
    triggerFrames_.erase(triggerFrames_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Animator::isTriggerSet(std::string_view name) const {
    return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) !=
           pendingTriggers_.end();
}

void Animator::setFloat(std::string_view name, float value) {
    if (!controller_) return;
    const int i = controller_->floatIndex(name);
    if (i >= 0) floats_[static_cast<std::size_t>(i)] = value;
}

float Animator::getFloat(std::string_view name) const {
    const int i = controller_ ? controller_->floatIndex(name) : -1;
    return i >= 0 ? floats_[static_cast<std::size_t>(i)] : 0.0f;
}

// The pointer leads into controller_ and is good only while that controller is kept alive.
const AnimatorState* Animator::current() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states[static_cast<std::size_t>(state_)];
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorState* s = current();
    return s ? s->name : none;
}

bool Animator::isInState(std::string_view name) const {
    const AnimatorState* s = current();
    return s && s->name == name;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = current();
    if (!s) return 0;
    if (s->length <= 0) return 1;
    return static_cast<float>(stateTime() / static_cast<double>(s->length));
}

void Animator::advance(float dt) {
    // Written as a negation so that a NaN dt is turned away too.
    if (!(dt > 0) || !controller_) return;
    // Whatever starts during a frame starts at that frame's game time, so none of the frame
    // counts for it: otherwise how long a state lasts would hang on how long its frame was.
    const bool startedNow = startedInFrame_ == frameNow();
    const double step = startedNow ? 0.0
                                   : static_cast<double>(dt) *
                                         static_cast<double>(speed > 0 ? speed : 0.0f);
    // At time 0.3 of a 0.4 long state, a step of 0.05 ends here with 0.35; a step of 0.2 goes on
    // below to the `next` state.
    if (const AnimatorState* s = current();
        s && pendingTriggers_.empty() &&
        (s->next.empty() || stateTime_ + step < static_cast<double>(s->length))) {
        stateTime_ += step;  // most steps: no trigger to take and no state running out
        return;
    }
    // A listener may swap the controller; the one being walked stays alive until we are done.
    auto walking = controller_;
    const Fired fired = fireTrigger();
    // The listener called by fireTrigger may have taken the controller away.
    if (!current()) return;
    if (fired != Fired::ThisFrame) stateTime_ += step;
    followTimedStates();
}

double Animator::nextEventIn() const {
    const double never = std::numeric_limits<double>::infinity();
    const AnimatorState* s = current();
    // A sleeping animator has neither triggers nor a `next` and leaves here, so stateTime_ can be
    // read directly below.
    if (!s || (pendingTriggers_.empty() && s->next.empty())) return never;
    const std::string& here = s->name;
    if (!pendingTriggers_.empty())
        for (const auto& t : controller_->transitions)
            if ((t.from == AnimatorController::anyState || t.from == here) &&
                std::find(pendingTriggers_.begin(), pendingTriggers_.end(), t.trigger) !=
                    pendingTriggers_.end())
                return 0;  // taken in the next step
    if (s->next.empty() || !(speed > 0)) return never;
    // Length 1.0, time 0.4 and speed 2 give 0.6 / 2 = 0.3 seconds; a time already past the length
    // gives 0.
    return std::max(0.0,
                    (static_cast<double>(s->length) - stateTime_) / static_cast<double>(speed));
}

Animator::Fired Animator::fireTrigger() {
    if (pendingTriggers_.empty()) return Fired::None;
    const std::string& here = currentStateName();
    for (const auto& t : controller_->transitions) {
        if (t.from != AnimatorController::anyState && t.from != here) continue;
        auto pending = std::find(pendingTriggers_.begin(), pendingTriggers_.end(), t.trigger);
        if (pending == pendingTriggers_.end()) continue;
        const auto i = static_cast<std::size_t>(pending - pendingTriggers_.begin());
        const Fired fired = triggerFrames_[i] == frameNow() ? Fired::ThisFrame : Fired::Before;
        // Dropped before enter, because setTrigger would ignore the same name set anew by the
        // listener while the old entry is still there.
        dropTrigger(i);
        enter(controller_->stateIndex(t.to), 0);
        return fired;
    }
    return Fired::None;
}

// With 0.7 in a 0.4 long state, it enters the next with 0.3; if that one lasts 0.2, the one after
// starts at about 0.1. The state is looked up again each round, as the listener may have changed
// it.
void Animator::followTimedStates() {
    for (int entries = 0; entries < maxEntriesPerAdvance; ++entries) {
        const AnimatorState* s = current();
        if (!s || s->next.empty() || stateTime_ < static_cast<double>(s->length)) return;
        const double carried = stateTime_ - static_cast<double>(s->length);
        enter(controller_->stateIndex(s->next), carried);
    }
}

void Animator::enter(int state, double carriedTime) {
    // Copies: the listener may change the controller or replace itself while it runs.
    std::string from = currentStateName();
    // State and time are set before the listener runs, so its queries already see the new state.
    state_ = state;
    stateTime_ = carriedTime;
    if (!listener_) return;
    std::string to = currentStateName();
    auto listener = listener_;
    listener(from, to);
}

}  // namespace engine
