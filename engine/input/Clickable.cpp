/*
 * Tests a world point against a Clickable's circle or box. The centre goes through the object's
 * whole transform but the extent takes only its scale, so a rotated object still has an upright
 * box.
 */
#include "engine/input/Clickable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"

namespace engine {

bool Clickable::contains(Vec2 worldPoint) const {
    const GameObject& o = gameObject();
    const Vec2 centre = o.world().apply({offset.x, offset.y, 0}).xy();
    const Vec3 scale = o.lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const Vec2 d = worldPoint - centre;
    // The larger axis scales the circle: radius 0.5 under scale (2, 1) reaches 1 unit every way,
    // edge included.
    if (shape == Shape::Circle) return d.length() <= radius * std::max(sx, sy);
    return std::fabs(d.x) <= size.x * sx * 0.5f && std::fabs(d.y) <= size.y * sy * 0.5f;
}

}  // namespace engine
