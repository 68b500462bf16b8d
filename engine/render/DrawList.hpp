#pragma once

// What one frame shows, in the order it is drawn, gathered from the scene without touching
// it: the world pictures (sorted by their order, then far to near, then as made) seen through
// the main camera, then the canvas (pictures and texts in hierarchy order, later on top).
// The window draws the list; tests read it, so what is shown can be checked headless.

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

class Input;
class Scene;
class StateArt;

struct DrawItem {
    const std::string* picture = nullptr;  // resource path; null for a text
    const Text* text = nullptr;            // the text to draw; null for a picture
    Vec2 centre;  // scene units for world items, canvas units for canvas items
    // World pictures: the factors applied to the picture's own size. Canvas items: the size
    // of the element's rectangle in canvas units.
    Vec2 size;
    float degrees = 0;  // counter-clockwise
    bool flipX = false;
    Color color;
    float fill = 1;  // share shown from the left
    bool preserveAspect = false;
    float textScale = 1;  // canvas texts: how much the element is scaled from its own size
    // Canvas items below a RectMask: only what lies inside `clip` (canvas units) is drawn.
    bool clipped = false;
    Rect clip;
};

struct DrawList {
    std::vector<DrawItem> world;
    std::vector<DrawItem> canvas;
    Vec2 cameraCentre;
    float cameraHalfHeight = 5;  // scene units from the centre to the top edge
    std::size_t objectsVisited = 0;

    void clear();
};

// Fills `out` (reusing its storage). `art` may be null: animator states then draw nothing
// special. `input` darkens the button being pressed; it may be null.
void buildDrawList(Scene& scene, const StateArt* art, const Input* input, DrawList& out);

}  // namespace engine
