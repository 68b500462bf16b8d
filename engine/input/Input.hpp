#pragma once

// PLACEHOLDER: the input queue; the frame loop hands it the scene first thing every frame.

namespace engine {

class Scene;

class Input {
  public:
    void dispatch(Scene& /*scene*/) {}
};

}  // namespace engine
