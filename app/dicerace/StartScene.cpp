#include "app/dicerace/StartScene.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/InitScene.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace app {

bool assetsThere() {
    const std::string problem = scenes::assetDirProblem();
    if (!problem.empty()) std::fprintf(stderr, "dicerace: %s\n", problem.c_str());
    return problem.empty();
}

namespace {
// A scene can be played when it is known and ready; the startup scene also needs the match
// it leads to, or the player would be checked in for nothing.
bool playable(engine::Engine& engine, const std::string& scene) {
    if (!engine.hasScene(scene)) {
        std::fprintf(stderr, "dicerace: unknown scene '%s' (see --list-scenes)\n", scene.c_str());
        return false;
    }
    if (!scenes::sceneReady(scene)) return false;  // a broken board's faults are printed
    if (scene == scenes::kInitScene && !playable(engine, scenes::sceneAfterCheckIn())) {
        std::fprintf(stderr, "dicerace: the startup scene leads to '%s', which cannot be played\n",
                     scenes::sceneAfterCheckIn().c_str());
        return false;
    }
    return true;
}
}  // namespace

std::string startScene(engine::Engine& engine, const std::string& asked) {
    // The first map is the default scene until the menu exists.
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
