#pragma once

// What the main menu does before it opens an offline match, for the programs that open one
// directly until the menu exists: the play mode and the computer seats' names and figures.

#include <string>

namespace engine {
class Engine;
}

namespace app {

// The first map, or the engine demo when no map could be loaded.
std::string defaultScene(engine::Engine& engine);
bool isGameScene(const std::string& scene);
// Sets the offline play mode and prepares the three computer seats.
void prepareOfflineMatch(engine::Engine& engine);
// Lets the computer play seat 0 as well (the loaded scene's first seat).
void autoplaySeatZero(engine::Engine& engine);

}  // namespace app
