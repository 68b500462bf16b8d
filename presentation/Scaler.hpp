#pragma once

// Fits the board camera to the screen's shape when the scene starts. The board is laid out
// for a 9:16 portrait screen; narrower screens zoom out so the board's width still fits, and
// wider ones zoom in.

#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace game {

class scaler final : public engine::Component {
public:
    static constexpr float referenceAspect = 0.5625f;  // width / height of 9:16
    static constexpr float referenceSize = 6.4f;       // camera half-height at that shape

    // The fitted size the camera zoom of the game scene works from. On wider screens it
    // differs from the camera's own size: the zoom then keeps more of the board in view.
    static inline float camsize = referenceSize;

    // What the whole-board view must show, in scene units: the squares with their numbers
    // and the start pad. Set by the scene; empty when the scene does not say.
    engine::Rect board;

    scaler() : Component(Updates::No) {}
    void start() override;

    struct Fit {
        float cameraSize;
        float camsize;
    };
    static Fit fitFor(float aspect);
};

}  // namespace game
