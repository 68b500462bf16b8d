#pragma once

#include "engine/core/Math.hpp"

namespace engine {

// An axis-aligned rectangle, y up. Edges count as inside, so a point on the border between
// two elements hits the one drawn on top.
struct Rect {
    Vec2 min, max;

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    friend bool operator==(Rect, Rect) = default;
};

}  // namespace engine
