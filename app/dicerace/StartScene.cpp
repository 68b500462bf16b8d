#include "app/dicerace/StartScene.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace app {

bool assetsThere() {
    const std::string problem = scenes::assetDirProblem();
    if (!problem.empty()) std::fprintf(stderr, "dicerace: %s\n", problem.c_str());
    return problem.empty();
}

std::string startScene(engine::Engine& engine, const std::string& asked) {
    // The first map is the default scene until the menu exists.
    const std::string scene = asked.empty() ? scenes::defaultScene(engine) : asked;
    if (asked.empty() && !scenes::isGameScene(scene))
        std::fprintf(stderr,
                     "dicerace: the first map cannot be loaded (see above); name a scene with "
                     "--scene (see --list-scenes)\n");
    else if (!engine.hasScene(scene))
        std::fprintf(stderr, "dicerace: unknown scene '%s' (see --list-scenes)\n", scene.c_str());
    else if (scenes::sceneReady(scene))  // a broken board's faults are printed
        return scene;
    return {};
}

}  // namespace app
