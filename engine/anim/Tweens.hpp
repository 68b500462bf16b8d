#pragma once

// PLACEHOLDER: the tween facility (move along one axis, move locally, scale over a time,
// delay, completion callback, stop all tweens of an object). The frame loop calls step();
// the scene calls objectRemoved().

namespace engine {

class GameObject;

class Tweens {
  public:
    void step(float /*dt*/) {}
    void objectRemoved(GameObject& /*obj*/) {}
};

}  // namespace engine
