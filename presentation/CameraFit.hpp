#pragma once

// Where the board camera stands so that the seat panels hide nothing a player needs. The
// panels cover a strip at the top and one at the bottom of the canvas; the board is shown in
// the band between them. Canvas units: origin at the centre, y up; scene units as the camera
// sees them, its size being the half-height it shows.

#include <span>

#include "engine/core/Math.hpp"
#include "engine/ui/Rect.hpp"

namespace game {

// The game scenes' canvas, in canvas units.
inline constexpr engine::Vec2 kCanvasSize{720, 1280};

// The canvas rows that no panel covers.
struct FreeBand {
    float bottom = -640;
    float top = 640;
    float middle() const { return (bottom + top) * 0.5f; }
};

struct CameraGoal {
    engine::Vec2 centre;
    float size = 0;
};

// The band between the panels above the canvas's middle and those below it.
FreeBand freeBandBetween(std::span<const engine::Rect> panels, engine::Vec2 canvas);

// The smallest view that holds all of `board` (scene units) inside the band and across the
// canvas's width, but never closer than `leastSize`, centred so the board sits in the band.
CameraGoal wholeBoardView(const engine::Rect& board, const FreeBand& band, engine::Vec2 canvas,
                          float leastSize);

// A view of `size` that follows a piece: `focus` (the piece and the squares it may walk to
// next) in the middle of the band, but the view no further out than the board's edges need.
// A focus too large for the band widens the view until it fits.
CameraGoal followView(const engine::Rect& focus, const engine::Rect& board, const FreeBand& band,
                      engine::Vec2 canvas, float size);

}  // namespace game
