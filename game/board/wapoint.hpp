#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "game/board/items.hpp"

namespace game {

// The record of one board square. The scene data fills it when the board is built and nothing
// changes it during a match; all behaviour that reads it lives with the pieces.
//
// prize and posNumber mean different things per kind (ladder top, snake animation and first
// snake point, step count, prop number, square to continue to); reverspos is the backward
// neighbour of a junction (cutWayPoint) and is not read for other kinds.
class wapoint final : public engine::Component {
public:
    wapoint() : Component(Updates::No) {}

    std::int32_t id = 0;
    items item = items::normal;
    std::int32_t prize = 0, posNumber = 0, reverspos = 0;
};

}  // namespace game
