#include "presentation/Scaler.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"

namespace game {

scaler::Fit scaler::fitFor(float aspect) {
    if (aspect == referenceAspect) return {referenceSize, referenceSize};
    const float off = aspect - referenceAspect;
    if (aspect < referenceAspect) {
        const float size = -off * 12.5f + referenceSize;
        return {size, size};
    }
    return {referenceSize - off * 8.75f, off * 12.5f + referenceSize};
}

void scaler::start() {
    const engine::Screen& screen = engine().screen();
    // A screen that reports no size yet leaves the camera as the scene set it.
    if (screen.width <= 0 || screen.height <= 0) return;
    const Fit fit = fitFor(static_cast<float>(screen.width) / static_cast<float>(screen.height));
    camsize = fit.camsize;
    if (engine::Camera* cam = engine::Camera::main(scene())) cam->orthographicSize = fit.cameraSize;
}

}  // namespace game
