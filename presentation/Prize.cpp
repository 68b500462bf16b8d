/*
 * Fills both pictures from one list and starts the countdown to removal in Set, while update keeps
 * moving the popup upwards.
 */
#include "presentation/Prize.hpp"

#include <cstddef>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace game {

void prize::Set(int sing, int num) {
    if (prizeSing) prizeSing->sprite = pictureAt(sing);
    // Number pictures follow the two signs, so num 3 reads number[5].
    if (prizenum) prizenum->sprite = pictureAt(num + 2);
    scene().destroy(gameObject(), lifetime);
}

void prize::update(float dt) {
    engine::GameObject& self = gameObject();
    self.setLocalPosition(self.localPosition() + engine::Vec3{0, riseSpeed * dt, 0});
}

engine::Sprite prize::pictureAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= number.size()) return {};
    return number[static_cast<std::size_t>(index)];
}

}  // namespace game
