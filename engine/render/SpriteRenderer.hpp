#pragma once

// A picture drawn in the world at its object's place, as opposed to a user-interface image.
// Its size is the picture's own at 100 pixels per scene unit, times the object's scale.
// The game only chooses what it shows and which way it faces; drawing is the window's job.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/resources/Sprite.hpp"

namespace engine {

class SpriteRenderer final : public Component {
public:
    SpriteRenderer() : Component(Updates::No) {}

    Sprite sprite;
    bool flipX = false;  // mirrored left to right
    Color color;
    int order = 0;  // higher draws over lower
};

}  // namespace engine
