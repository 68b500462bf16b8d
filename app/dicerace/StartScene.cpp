#include "app/dicerace/StartScene.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "game/board/BoardRules.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/InitScene.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace app {

bool assetsThere() {
    const std::string problem = scenes::assetDirProblem();
    if (!problem.empty()) std::fprintf(stderr, "dicerace: %s\n", problem.c_str());
    return problem.empty();
}

namespace {
bool playable(engine::Engine& engine, const std::string& scene);

// The menu offers every map, so each must be playable; the startup scene needs the menu, or
// the player would be checked in for nothing.
bool leadsOn(engine::Engine& engine, const std::string& scene) {
    if (scene == scenes::kInitScene) {
        if (playable(engine, scenes::sceneAfterCheckIn())) return true;
        std::fprintf(stderr, "dicerace: the startup scene leads to '%s', which cannot be played\n",
                     scenes::sceneAfterCheckIn().c_str());
        return false;
    }
    if (scene != scenes::kMainMenuScene) return true;
    for (int map = 0; map < 3; ++map) {
        const std::string offered = game::gameSceneName(map);
        if (playable(engine, offered)) continue;
        std::fprintf(stderr, "dicerace: the main menu offers '%s', which cannot be played\n",
                     offered.c_str());
        return false;
    }
    return true;
}

// A scene can be played when it is known and ready, and so is every scene it leads to.
bool playable(engine::Engine& engine, const std::string& scene) {
    if (!engine.hasScene(scene)) {
        std::fprintf(stderr, "dicerace: unknown scene '%s' (see --list-scenes)\n", scene.c_str());
        return false;
    }
    if (!scenes::sceneReady(scene)) return false;  // a broken board's faults are printed
    return leadsOn(engine, scene);
}
}  // namespace

std::string startScene(engine::Engine& engine, const std::string& asked) {
    // A run that names no scene opens the first map (a player's window names the startup
    // scene).
    const std::string scene = asked.empty() ? scenes::defaultScene(engine) : asked;
    if (asked.empty() && !scenes::isGameScene(scene))
        std::fprintf(stderr,
                     "dicerace: the first map cannot be loaded (see above); name a scene with "
                     "--scene (see --list-scenes)\n");
    else if (playable(engine, scene))
        return scene;
    return {};
}

SeatZeroAutoplay::SeatZeroAutoplay(bool on, const engine::Engine& engine)
    : on_(on), seen_(engine.scenesLoaded()) {
}

void SeatZeroAutoplay::afterFrame(engine::Engine& engine) {
    if (!on_ || engine.scenesLoaded() == seen_) return;
    seen_ = engine.scenesLoaded();
    if (scenes::isGameScene(engine.activeSceneName())) scenes::autoplaySeatZero(engine);
}

}  // namespace app
