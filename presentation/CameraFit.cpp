#include "presentation/CameraFit.hpp"

#include <algorithm>

namespace game {

namespace {
// Scene units per canvas unit for a camera of `size` on a canvas `canvas` tall.
float sceneUnitsPerCanvasUnit(float size, engine::Vec2 canvas) {
    return 2 * size / canvas.y;
}

// The centre along one axis, as near `wanted` as it can be while the window [from, to] of
// the view (scene units from the centre) stays on the board's [lo, hi]; a board smaller
// than the window is shown in its middle.
float keepInside(float wanted, float lo, float hi, float from, float to) {
    const float least = lo - from;
    const float most = hi - to;
    if (least > most) return (least + most) * 0.5f;
    return std::clamp(wanted, least, most);
}
}  // namespace

FreeBand freeBandBetween(std::span<const engine::Rect> panels, engine::Vec2 canvas) {
    FreeBand band{-canvas.y * 0.5f, canvas.y * 0.5f};
    for (const engine::Rect& r : panels) {
        if (r.centre().y > 0)
            band.top = std::min(band.top, r.min.y);
        else
            band.bottom = std::max(band.bottom, r.max.y);
    }
    if (band.bottom > band.top) band.bottom = band.top = band.middle();
    return band;
}

CameraGoal wholeBoardView(const engine::Rect& board, const FreeBand& band, engine::Vec2 canvas,
                          float leastSize) {
    const engine::Vec2 extent = board.size();
    const float bandHeight = std::max(band.top - band.bottom, 1.0f);
    // A camera of size s shows the board extent.y * canvas.y / (2 s) canvas units tall,
    // which must fit in the band, and likewise across the canvas.
    const float forHeight = extent.y * canvas.y / (2 * bandHeight);
    const float forWidth = extent.x * canvas.y / (2 * canvas.x);
    CameraGoal goal;
    goal.size = std::max({forHeight, forWidth, leastSize});
    const float k = sceneUnitsPerCanvasUnit(goal.size, canvas);
    goal.centre = {board.centre().x, board.centre().y - band.middle() * k};
    return goal;
}

CameraGoal followView(const engine::Rect& focus, const engine::Rect& board, const FreeBand& band,
                      engine::Vec2 canvas, float size) {
    // Room for the squares' own size around their centres.
    constexpr engine::Vec2 kSquareHalf{0.3f, 0.3f};
    const engine::Rect room{focus.min - kSquareHalf, focus.max + kSquareHalf};
    size = std::max(size, wholeBoardView(room, band, canvas, 0).size);
    const float k = sceneUnitsPerCanvasUnit(size, canvas);
    const float halfWidth = canvas.x * 0.5f * k;
    const engine::Vec2 wanted = focus.centre();
    const float x = keepInside(wanted.x, board.min.x, board.max.x, -halfWidth, halfWidth);
    const float y = keepInside(wanted.y - band.middle() * k, board.min.y, board.max.y,
                               band.bottom * k, band.top * k);
    return {{x, y}, size};
}

}  // namespace game
