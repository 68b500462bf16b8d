#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;
class Scene;

// The top-most element under a point in canvas coordinates that takes presses: an enabled
// Image with raycastTarget, an enabled Button or an enabled InputField, with a RectTransform,
// shown, under a Canvas. Elements are drawn in the hierarchy's depth-first order (roots in
// the order made, children in order), so the last one found is on top. Null when none is.
GameObject* hitTest(Scene& scene, Vec2 canvasPoint);

}  // namespace engine
