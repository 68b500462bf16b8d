/*
 * Fits the canvas into a window and converts points between window pixels, canvas units and scene
 * units. The conversions share the rectangle that fit computes and measure from its middle,
 * flipping y because pixels count downwards. Without a usable fit the rectangle stays empty, and
 * the functions that divide by a scale check for that first.
 */
#include "engine/render/Viewport.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// A 1920 x 1080 window with a 720 x 1280 reference is wider than the canvas, so the height stays
// 1080, the width is 607.5 rounded to 608, and x is (1920 - 608) / 2 = 656.
Viewport Viewport::fit(int windowWidth, int windowHeight, Vec2 reference) {
    Viewport v;
    v.reference = reference;
    if (windowWidth <= 0 || windowHeight <= 0 || reference.x <= 0 || reference.y <= 0) return v;
    const float aspect = reference.x / reference.y;
    if (static_cast<float>(windowWidth) / static_cast<float>(windowHeight) > aspect) {
        v.height = windowHeight;
        v.width = std::max(1, static_cast<int>(std::lround(windowHeight * aspect)));
    } else {
        v.width = windowWidth;
        v.height = std::max(1, static_cast<int>(std::lround(windowWidth / aspect)));
    }
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

Vec2 Viewport::canvasToPixel(Vec2 c) const {
    const float k = pixelsPerCanvasUnit();
    return {x + width * 0.5f + c.x * k, y + height * 0.5f - c.y * k};
}

Vec2 Viewport::pixelToCanvas(Vec2 p) const {
    const float k = pixelsPerCanvasUnit();
    if (k <= 0) return {};
    return {(p.x - x - width * 0.5f) / k, (y + height * 0.5f - p.y) / k};
}

// The right and bottom edges are outside, so an empty viewport contains no pixel.
bool Viewport::containsPixel(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
}

// The far bar takes whatever is left, so an odd pixel lost in centring lands there: 101 spare
// pixels split into 50 and 51.
std::vector<PixelRect> Viewport::bars(int windowWidth, int windowHeight) const {
    std::vector<PixelRect> out;
    if (width <= 0 || height <= 0) return out;
    if (x > 0) out.push_back({0, 0, x, windowHeight});
    if (x + width < windowWidth)
        out.push_back({x + width, 0, windowWidth - x - width, windowHeight});
    if (y > 0) out.push_back({0, 0, windowWidth, y});
    if (y + height < windowHeight)
        out.push_back({0, y + height, windowWidth, windowHeight - y - height});
    return out;
}

// The larger scale wins, so the overhang is cut off by a negative origin: size 100 x 50 in a 200 x
// 400 window scales by 8 to 800 x 400 at x = -300.
PixelRect Viewport::cover(Vec2 size, int windowWidth, int windowHeight) {
    if (size.x <= 0 || size.y <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    const float k = std::max(windowWidth / size.x, windowHeight / size.y);
    const int w = static_cast<int>(std::ceil(size.x * k)),
              h = static_cast<int>(std::ceil(size.y * k));
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

Vec2 Viewport::sceneToPixel(Vec2 s, Vec2 centre, float halfHeight) const {
    const float k = pixelsPerSceneUnit(halfHeight);
    return {x + width * 0.5f + (s.x - centre.x) * k, y + height * 0.5f - (s.y - centre.y) * k};
}

Vec2 Viewport::canvasToScene(Vec2 c, Vec2 centre, float halfHeight) const {
    // Canvas units to pixels offsets, then pixels to scene units.
    const float pixels = pixelsPerCanvasUnit();
    const float scene = pixelsPerSceneUnit(halfHeight);
    // An empty viewport has no scale to divide by, so the camera's centre is returned.
    if (scene <= 0) return centre;
    return {centre.x + c.x * pixels / scene, centre.y + c.y * pixels / scene};
}

}  // namespace engine
