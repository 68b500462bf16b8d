#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"

namespace game {

// One point of a snake's path. A piece riding the snake walks from point to point; on the last
// point (end) `next` names the tail square instead of another point.
class snakepoint final : public engine::Component {
public:
    snakepoint() : Component(Updates::No) {}

    std::int32_t id = 0, next = 0;
    bool end = false;
};

}  // namespace game
