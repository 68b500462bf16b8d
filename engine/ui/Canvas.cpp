#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

GameObject* Canvas::rootOf(GameObject& obj) {
    GameObject* root = nullptr;
    for (GameObject* o = &obj; o; o = o->parent())
        if (o->getComponent<Canvas>()) root = o;
    return root;
}

}  // namespace engine
