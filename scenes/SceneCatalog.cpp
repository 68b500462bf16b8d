#include "scenes/SceneCatalog.hpp"

#include "engine/core/Engine.hpp"
#include "scenes/demo/DemoScene.hpp"

namespace scenes {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kDemoScene, [](engine::Scene& s) { buildDemoScene(s); });
}

}  // namespace scenes
