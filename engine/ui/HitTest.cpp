/*
 * Walks the scene's trees depth first, carrying down whether a canvas has been met and overwriting
 * one shared result with each hit, so the last in drawing order remains.
 */
#include "engine/ui/HitTest.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// A button's or field's interactable flag is not asked, so one that is switched off still stops
// the press.
bool takesPresses(const GameObject& o) {
    if (const auto* image = o.getComponent<Image>();
        image && image->enabled() && image->raycastTarget)
        return true;
    if (const auto* button = o.getComponent<Button>(); button && button->enabled()) return true;
    if (const auto* field = o.getComponent<InputField>(); field && field->enabled()) return true;
    return false;
}

void search(GameObject& o, bool inCanvas, Vec2 point, GameObject*& top) {
    // Leaving here skips the whole subtree.
    if (!o.activeInHierarchy() || o.isRemoved()) return;
    inCanvas = inCanvas || o.getComponent<Canvas>() != nullptr;
    if (inCanvas && takesPresses(o)) {
        const auto* rt = o.getComponent<RectTransform>();
        if (rt && rt->canvasRect().contains(point)) top = &o;
    }
    // Children are searched even when the point misses the parent, as they may lie outside its
    // rectangle.
    for (auto* child : o.children()) search(*child, inCanvas, point, top);
}

}  // namespace

GameObject* hitTest(Scene& scene, Vec2 canvasPoint) {
    GameObject* top = nullptr;
    for (auto* root : scene.roots()) search(*root, false, canvasPoint, top);
    return top;
}

}  // namespace engine
