#pragma once

// A picture drawn in the world at its object's place, as opposed to a user-interface image.
// The props only choose what it shows and which way it faces; drawing is the window's job.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/resources/Sprite.hpp"

namespace game {

class SpriteRenderer : public engine::Component {
public:
    SpriteRenderer() : Component(Updates::No) {}

    engine::Sprite sprite;
    bool flipX = false;  // mirrored left to right
    engine::Color color;
    int order = 0;  // higher draws over lower
};

}  // namespace game
