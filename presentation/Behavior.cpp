#include "presentation/Behavior.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace game {

void behavior::update(float dt) {
    if (rotateSpeed != 0) turn(dt);
    if (scaleRate != 0) pulse(dt);
}

void behavior::turn(float dt) {
    engine::GameObject& self = gameObject();
    // The turn axis points into the screen, so a positive speed lowers the angle about z.
    const float degrees = dt * 60.0f * static_cast<float>(rotateSpeed);
    self.setRotation(self.rotationY(), self.rotationZ() - degrees);
}

void behavior::pulse(float dt) {
    engine::GameObject& self = gameObject();
    const engine::Vec3 scale = self.localScale();
    // Eased by a share of the remaining way each frame; a long frame must not overshoot.
    const float share = std::clamp(dt * 0.1f * scalespeed, 0.0f, 1.0f);
    auto easeTowards = [&](float size) {
        self.setLocalScale(engine::lerp(scale, engine::Vec3{size, size, size}, share));
    };

    if (scale.x >= 1 + scaleRate) downScale = true;
    // Aims past the top so the ease reaches the turning point instead of creeping up to it.
    if (!downScale) easeTowards(1 + scaleRate + 0.2f);
    if (scale.x <= 1)
        downScale = false;
    else if (downScale)
        easeTowards(1 - scaleRate);
}

}  // namespace game
