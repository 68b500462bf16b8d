#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

// Makes every scene of the game known to the engine by name: the engine demo, the startup
// scene "init", and each map whose board file is there. Board files are neither read nor
// checked here, so starting and listing the scenes cost nothing however big a board is.
void registerScenes(engine::Engine& engine);

// Whether `scene` can be played. A map's board is read and checked the first time its scene
// is asked for (once per process and board file: simulations make many engines); a board
// that cannot be read or breaks a rule has its faults printed then, and its scene is not
// ready. Scenes other than maps are always ready.
bool sceneReady(const std::string& scene);

}  // namespace scenes
