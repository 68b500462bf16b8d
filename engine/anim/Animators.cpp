#include "engine/anim/Animators.hpp"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
bool madeBefore(const Animator* a, std::uint64_t order) {
    return a->creationOrder() < order;
}
}  // namespace

void Animators::add(Animator& animator) {
    animator.order_ = nextOrder_++;
    animators_.push_back(&animator);
    refresh(animator);
}

void Animators::refresh(Animator& animator) {
    auto at = std::lower_bound(stepped_.begin(), stepped_.end(), animator.order_, madeBefore);
    const bool listed = at != stepped_.end() && *at == &animator;
    const bool wanted = animator.needsSteps();
    if (wanted == listed) return;
    if (wanted)
        stepped_.insert(at, &animator);
    else
        stepped_.erase(at);
    ++steppedChanges_;
}

std::size_t Animators::firstSteppedAfter(std::uint64_t order) const {
    auto at = std::lower_bound(stepped_.begin(), stepped_.end(), order + 1, madeBefore);
    return static_cast<std::size_t>(at - stepped_.begin());
}

void Animators::step(float dt) {
    if (dt > 0) clock_ += static_cast<double>(dt);
    // A listener may wake, show, hide or add animators while the phase runs, so the list is
    // looked up again after a change: one that needs steps further on still advances in
    // this frame, one made during the phase does not.
    const std::uint64_t madeBeforeThePhase = nextOrder_;
    for (std::size_t i = 0; i < stepped_.size() && stepped_[i]->order_ < madeBeforeThePhase;) {
        Animator& a = *stepped_[i];
        const std::uint64_t changes = steppedChanges_;
        if (a.needsSteps()) {
            if (!a.gameObject().isRemoved()) {
                a.advance(dt);
                a.sleepIfIdle();
            }
        } else {
            refresh(a);  // told after it was listed that no rule reads it, and nobody watches
        }
        i = changes == steppedChanges_ ? i + 1 : firstSteppedAfter(a.order_);
    }
}

bool Animators::passesChecks(const std::shared_ptr<const AnimatorController>& controller,
                             std::string* why) {
    for (const auto& c : valid_)
        if (c == controller) return true;
    if (!controller->validate(why)) return false;
    valid_.push_back(controller);
    return true;
}

void Animators::watchedChanged() {
    for (Animator* a : animators_) refresh(*a);
}

double Animators::nextEventIn() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Animator* a : stepped_)  // the others have nothing pending or are not stepped
        if (a->mattersToRules && !a->gameObject().isRemoved())
            next = std::min(next, a->nextEventIn());
    return next;
}

void Animators::objectRemoved(GameObject& obj) {
    auto onObject = [&](const Animator* a) { return &a->gameObject() == &obj; };
    std::erase_if(animators_, onObject);
    std::erase_if(stepped_, onObject);
}

}  // namespace engine
