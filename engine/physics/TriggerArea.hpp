#pragma once

// A 2D trigger area (circle or axis-aligned box) on a scene object. When two enabled areas on
// shown objects start to overlap, every component of each object hears onTriggerEnter with the
// other object. Areas of one object never touch each other.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class TriggerArea final : public Component {
public:
    enum class Shape { Circle, Box };

    static constexpr struct CircleTag {
    } circle{};
    static constexpr struct BoxTag {
    } box{};
    TriggerArea(CircleTag, float r, Vec2 centreOffset = {})
        : Component(Updates::No), shape(Shape::Circle), radius(r), offset(centreOffset) {}
    TriggerArea(BoxTag, Vec2 boxSize, Vec2 centreOffset = {})
        : Component(Updates::No), shape(Shape::Box), size(boxSize), offset(centreOffset) {}

    Shape shape;
    float radius = 0.5f;  // circle, before the object's scale
    Vec2 size{1, 1};      // box, before the object's scale
    Vec2 offset;          // centre relative to the object, before its scale

    void onAttach() override;
    void onEnabledChanged() override;
};

// A 2D body: the object moves by `velocity` scene units per second of game time.
class Body2D final : public Component {
public:
    Body2D() : Component(Updates::No) {}
    Vec2 velocity;
    // Whether anything it touches or where it goes decides what happens. One that only flies
    // about for show stands still in a run nobody watches.
    bool mattersToRules = true;
    void onAttach() override;
};

}  // namespace engine
