#pragma once

// PLACEHOLDER: the animators of one scene. The frame loop calls step(); the scene calls
// objectRemoved().

namespace engine {

class GameObject;

class Animators {
  public:
    void step(float /*dt*/) {}
    void objectRemoved(GameObject& /*obj*/) {}
};

}  // namespace engine
