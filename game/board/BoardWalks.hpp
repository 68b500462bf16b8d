#pragma once

// The straight walks a piece can make on a board: from one target to the next. Pieces move
// in straight lines between targets and the rules count the trigger contacts on the way, so
// these legs are what the board's geometry has to keep clear.

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/board/BoardData.hpp"

namespace game {

struct WalkEnd {
    enum class Kind { Start, Square, SnakePoint };
    Kind kind = Kind::Square;
    int id = 0;
    engine::Vec2 at;

    std::string describe() const;  // "the start", "square 12", "snake point 3"
    bool sameAs(const WalkEnd& other) const { return kind == other.kind && id == other.id; }
};

struct WalkLeg {
    WalkEnd from, to;
    bool onSnake = false;  // part of a snake ride: snake points count as well as squares
};

// Every leg between consecutive targets, each stretch once whichever way it is walked:
// the start to square 0; every square to its forward and backward neighbour; a cutWay to
// where it leads; a ladder to its top; a snake's head through its points to its tail.
// Targets that do not exist (the validator reports them) give no leg.
std::vector<WalkLeg> walkLegs(const BoardData& board);

float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);

}  // namespace game
