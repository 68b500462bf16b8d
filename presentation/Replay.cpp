/*
 * Fires the trigger once per showing; an object without an animator is skipped.
 */
#include "presentation/Replay.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void replayOnShow::onShow() {
    if (auto* a = gameObject().getComponent<engine::Animator>()) a->setTrigger(trigger);
}

}  // namespace game
