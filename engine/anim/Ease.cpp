/*
 * Clamps progress to [0, 1] and bends it along the chosen curve; InOutQuad joins two parabolas at
 * t = 0.5, where both give 0.5.
 */
#include "engine/anim/Ease.hpp"

#include <algorithm>

namespace engine {

float eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace engine
