#pragma once

// Where each seat's panel, waiting-room slot and balloon stand once this device knows its
// seat: the local seat at the bottom, the three others along the top in seat order after it.
// The scene is laid out for seat 0 playing here; a device that sits elsewhere turns the table.

#include <array>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace game {

struct SeatPlace {
    engine::Vec2 slot;     // the waiting-room slot
    engine::Vec2 anchors;  // the panel's anchors, min and max alike
    engine::Vec2 panel;
    float panelScale = 1;
    engine::Vec2 balloon;
};

// 0 is the local seat, 1 to 3 the opponents from left to right.
int relativePlace(int seat, int localSeat);
const SeatPlace& seatPlace(int relative);

// A balloon is placed from its panel's centre for the local seat, whose balloon stands above
// the panel, and from the panel's bottom edge for an opponent, whose balloon hangs below.
void anchorBalloon(engine::GameObject& balloon, bool localSeat);

// Where the zoom button and the menu stand once the opponents' row is laid out from the
// top edge, clear below it (the menu unfolds downwards from there).
inline constexpr engine::Vec2 kTurnedZoomAt{-324, 400}, kTurnedMenuAt{324, 400};

// The resting scale of every seat's panel with `localSeat` playing here.
std::array<float, 4> restingScales(int localSeat);

// What the waiting room calls the local seat's colour; an empty word for no seat.
struct SeatColour {
    std::string word;
    engine::Color colour;
};
SeatColour seatColour(int seat);

}  // namespace game
