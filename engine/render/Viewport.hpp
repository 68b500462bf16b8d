#pragma once

// Where the game's portrait screen sits in a window of any shape: the largest rectangle of
// the canvas's proportions that fits, centred, with bars on the other two sides. Converts
// between window pixels, canvas units (origin at the centre, y up) and scene units.

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// A rectangle of window pixels, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;  // window pixels, y down
    Vec2 reference{720, 1280};                // canvas units across the viewport

    static Viewport fit(int windowWidth, int windowHeight, Vec2 reference);

    float pixelsPerCanvasUnit() const { return width / reference.x; }
    Vec2 canvasToPixel(Vec2 c) const;
    Vec2 pixelToCanvas(Vec2 p) const;
    bool containsPixel(Vec2 p) const;

    // The parts of a window of that size the viewport leaves over: none, or the two bars.
    std::vector<PixelRect> bars(int windowWidth, int windowHeight) const;
    // Where a picture of `size` (any units) covers the whole window, centred, its shape kept.
    static PixelRect cover(Vec2 size, int windowWidth, int windowHeight);

    // Scene units for a camera showing `halfHeight` units above and below `centre`.
    float pixelsPerSceneUnit(float halfHeight) const { return height / (2 * halfHeight); }
    Vec2 sceneToPixel(Vec2 s, Vec2 centre, float halfHeight) const;
    Vec2 canvasToScene(Vec2 c, Vec2 centre, float halfHeight) const;
};

}  // namespace engine
