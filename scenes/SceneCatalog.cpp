#include "scenes/SceneCatalog.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/board/BoardData.hpp"
#include "game/board/BoardValidator.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/demo/DemoScene.hpp"
#include "scenes/game/GameScene.hpp"

namespace scenes {

namespace {
// A map is offered only when its board file loads and passes every board rule; otherwise the
// reason is printed and the scene is not there to load.
void registerMap(engine::Engine& engine, int mapid) {
    const std::string name = "GameScene_" + std::to_string(mapid);
    const std::string path = assetDir() + "/boards/" + name + ".json";
    std::string error;
    auto board = game::BoardData::fromFile(path, &error);
    if (!board) {
        std::fprintf(stderr, "dicerace: %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    auto problems = game::validateBoard(*board);
    if (!problems.empty()) {
        std::fprintf(stderr, "dicerace: %s: %s\n", path.c_str(), problems.front().c_str());
        return;
    }
    auto shared = std::make_shared<const game::BoardData>(std::move(*board));
    engine.registerScene(name, [shared](engine::Scene& s) { buildGameScene(s, *shared); });
}
}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kDemoScene, [](engine::Scene& s) { buildDemoScene(s); });
    for (int mapid = 0; mapid < 3; ++mapid) registerMap(engine, mapid);
}

}  // namespace scenes
