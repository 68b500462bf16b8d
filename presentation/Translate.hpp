#pragma once

// Something that drifts in a straight line (birds, the extra-throw effect) and, when asked,
// removes itself after a while.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class translate final : public engine::Component {
public:
    bool destroy = false;   // read once, when it starts
    float speed = 0;        // units per second along dir
    engine::Vec3 dir;       // not normalised: its length scales the speed
    float timeDestory = 0;  // seconds from start to removal when `destroy` is set

    void start() override;
    void update(float dt) override;
};

}  // namespace game
