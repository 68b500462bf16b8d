#pragma once

// A spot on a scene object that hears presses which reach the scene (those that hit no UI
// element): a circle or an axis-aligned box around the object, sized before its scale, as
// trigger areas are.

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Clickable final : public Component {
public:
    enum class Shape { Circle, Box };

    static constexpr struct CircleTag {
    } circle{};
    static constexpr struct BoxTag {
    } box{};
    Clickable(CircleTag, float r, Vec2 centreOffset = {})
        : Component(Updates::No), shape(Shape::Circle), radius(r), offset(centreOffset) {}
    Clickable(BoxTag, Vec2 boxSize, Vec2 centreOffset = {})
        : Component(Updates::No), shape(Shape::Box), size(boxSize), offset(centreOffset) {}

    Shape shape;
    float radius = 0.5f;
    Vec2 size{1, 1};
    Vec2 offset;
    std::function<void()> onPointerDown;

    bool contains(Vec2 worldPoint) const;
};

}  // namespace engine
