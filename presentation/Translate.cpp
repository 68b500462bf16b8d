/*
 * Schedules an optional removal once at start, then moves by dir times speed each second: dir (0,
 * 2, 0) at speed 3 rises 6 units.
 */
#include "presentation/Translate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace game {

void translate::start() {
    if (destroy) scene().destroy(gameObject(), timeDestory);
}

void translate::update(float dt) {
    engine::GameObject& self = gameObject();
    self.setLocalPosition(self.localPosition() + dir * (speed * dt));
}

}  // namespace game
