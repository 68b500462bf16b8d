#pragma once

// The startup scene: the logo over the game's backdrop, the no-connection notice, and the
// controller `init` that checks the player in before anyone may play.

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace scenes {

inline const std::string kInitScene = "init";

// The scene a successful check-in leads to: the main menu.
std::string sceneAfterCheckIn();
void openSceneAfterCheckIn(engine::Engine& engine);

// The check-in goes to Manager::backendHost, the backend the program talks to.
void buildInitScene(engine::Scene& scene);

}  // namespace scenes
