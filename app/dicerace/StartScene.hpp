#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// Whether the asset folder is there; when it is not, says so.
bool assetsThere();
// The scene a run opens: the one asked for, else the first map. Empty, with the reason
// printed, when the scene is unknown or no map could be loaded: a run never puts another
// scene in the place of the one it cannot open.
std::string startScene(engine::Engine& engine, const std::string& asked);

}  // namespace app
