/*
 * Looks for a camera on tagged objects first, then among all cameras found, settling for the front
 * one or null if none.
 */
#include "engine/core/Camera.hpp"

#include "engine/core/Scene.hpp"

namespace engine {

Camera* Camera::main(Scene& scene) {
    for (GameObject* o : scene.findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>()) return c;
    auto cams = scene.findComponents<Camera>();
    for (Camera* c : cams)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace engine
