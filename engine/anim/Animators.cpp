#include "engine/anim/Animators.hpp"

#include <algorithm>
#include <limits>

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

void Animators::add(Animator& animator) {
    animators_.push_back(&animator);
}

void Animators::step(float dt) {
    // By index and up to the count at the start: listeners may add animators.
    if (dt > 0) clock_ += static_cast<double>(dt);
    const std::size_t existing = animators_.size();
    for (std::size_t i = 0; i < existing; ++i) {
        Animator& a = *animators_[i];
        if (a.asleep_) continue;  // its state time follows the clock by itself
        const GameObject& o = a.gameObject();
        if (!a.enabled() || !o.activeInHierarchy() || o.isRemoved()) continue;
        a.advance(dt);
        a.sleepIfIdle();
    }
}

double Animators::nextEventIn() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Animator* a : animators_) {
        if (a->asleep_) continue;  // nothing pending and no state that runs out
        const GameObject& o = a->gameObject();
        if (a->mattersToRules && a->enabled() && o.activeInHierarchy() && !o.isRemoved())
            next = std::min(next, a->nextEventIn());
    }
    return next;
}

void Animators::objectRemoved(GameObject& obj) {
    std::erase_if(animators_, [&](const Animator* a) { return &a->gameObject() == &obj; });
}

}  // namespace engine
