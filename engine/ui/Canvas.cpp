#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

GameObject* Canvas::rootOf(const GameObject& obj) {
    GameObject* root = nullptr;
    for (auto* o = const_cast<GameObject*>(&obj); o; o = o->parent())
        if (o->getComponent<Canvas>()) root = o;
    return root;
}

}  // namespace engine
