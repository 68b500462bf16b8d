/*
 * Runs a chain of calls registered by name: start schedules the first dash, that one schedules the
 * second call, and the second call then schedules itself.
 */
#include "presentation/Rabbit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

rabbit::rabbit() : Component(Updates::No) {
    registerCall("RunRabbit", [this] { RunRabbit(); });
    registerCall("RunRabbit2", [this] { RunRabbit2(); });
}

void rabbit::start() {
    // Begins with the flip the picture already has, so the first turn is away from that side.
    if (engine::SpriteRenderer* p = picture()) bool_ = p->flipX;
    scheduleNext("RunRabbit");
}

void rabbit::RunRabbit() {
    if (engine::Animator* a = animator()) a->setTrigger("run");
    scheduleNext("RunRabbit2");
}

void rabbit::RunRabbit2() {
    if (engine::Animator* a = animator()) a->setTrigger("run");
    // The flip is toggled even when there is no picture to apply it to.
    bool_ = !bool_;
    if (engine::SpriteRenderer* p = picture()) p->flipX = bool_;
    scheduleNext("RunRabbit2");
}

void rabbit::scheduleNext(const char* callName) {
    invoke(callName, static_cast<float>(engine().sceneryRandom().range(minPause, maxPause)));
}

engine::Animator* rabbit::animator() const {
    return gameObject().getComponent<engine::Animator>();
}

engine::SpriteRenderer* rabbit::picture() const {
    return gameObject().getComponentInChildren<engine::SpriteRenderer>();
}

}  // namespace game
