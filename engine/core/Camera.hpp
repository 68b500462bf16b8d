#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// An orthographic camera: it shows `orthographicSize` scene units from the centre to the top
// edge, around its object's position. The scene's main camera is the one tagged "MainCamera",
// or else the first camera made.
class Camera final : public Component {
public:
    Camera() : Component(Updates::No) {}
    float orthographicSize = 5.0f;

    static Camera* main(Scene& scene);
};

}  // namespace engine
