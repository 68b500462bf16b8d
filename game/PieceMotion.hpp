#pragma once

// How pieces move: the walking speeds, the pause after each step, and how far the knock-back
// and the random square send a piece. The movement and effect rules use these, and the board
// validator checks the board's geometry against the same numbers.

namespace game {

// Walking speeds. Forward a piece walks at its seat's `speed` times a factor; riding a snake,
// driven by a monster or walking back it has a speed of its own, in scene units per second.
inline constexpr float kForwardSpeedFactor = 1.3f;
inline constexpr float kFrozenSpeedFactor = 0.6f;
inline constexpr float kRideSpeed = 7.0f;
inline constexpr float kBackwardSpeed = 4.0f;

// After touching a square a piece walks on towards its centre this long before it turns to
// the next target.
inline constexpr float kStepPause = 0.1f;

// A knocked-back piece goes this many squares back, or further to the first free plain square.
inline constexpr int kKnockBackSteps = 5;

// The random square moves a piece 1 to this many squares, forward or back.
inline constexpr int kRandomMostSteps = 5;

}  // namespace game
