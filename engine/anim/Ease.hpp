#pragma once

namespace engine {

// How a tween's progress (0 → 1 over its duration) maps to the share of the way travelled.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// Every curve starts at 0 for t = 0 and ends at 1 for t = 1; t outside [0, 1] is clamped.
float eased(Ease ease, float t);

}  // namespace engine
