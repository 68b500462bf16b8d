/*
 * Schedules the object's removal as soon as the component attaches, with no later step.
 */
#include "presentation/Portal.hpp"

#include "engine/core/Scene.hpp"

namespace game {

void portal::onAttach() {
    scene().destroy(gameObject(), lifetime);
}

}  // namespace game
