#pragma once

// A sprite drawn in its element's rectangle, tinted by `color`. A fill amount below 1 shows
// only that share of it (progress bars, timers). Disabling the component hides the image and
// takes it out of hit testing.

#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/resources/Sprite.hpp"

namespace engine {

class Image final : public Component {
public:
    Image() : Component(Updates::No) {}
    explicit Image(Sprite s) : Component(Updates::No), sprite(std::move(s)) {}

    Sprite sprite;
    Color color;
    // Whether presses stop at this image (and reach the button or field it belongs to).
    bool raycastTarget = true;
    // Drawn as large as fits its rectangle without stretching, centred.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1; not-a-number counts as 0

private:
    float fillAmount_ = 1;
};

}  // namespace engine
