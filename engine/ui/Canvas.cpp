#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

void Canvas::onAttach() {
    // The elements already below now lie in the canvas instead of at the object's origin.
    if (!gameObject().children().empty()) scene().noteLayoutChange();
}

GameObject* Canvas::rootOf(GameObject& obj) {
    GameObject* root = nullptr;
    for (GameObject* o = &obj; o; o = o->parent())
        if (o->getComponent<Canvas>()) root = o;
    return root;
}

}  // namespace engine
