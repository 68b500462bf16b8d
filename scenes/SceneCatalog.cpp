#include "scenes/SceneCatalog.hpp"

#include <array>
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
// reason is printed once and the scene is not there to load. Boards are read once per
// process: simulations make many engines.
std::shared_ptr<const game::BoardData> loadMap(int mapid) {
    const std::string path = assetDir() + "/boards/GameScene_" + std::to_string(mapid) + ".json";
    std::string error;
    auto board = game::BoardData::fromFile(path, &error);
    if (!board) {
        std::fprintf(stderr, "dicerace: %s: %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    auto problems = game::validateBoard(*board);
    if (!problems.empty()) {
        std::fprintf(stderr, "dicerace: %s: %s\n", path.c_str(), problems.front().c_str());
        return nullptr;
    }
    return std::make_shared<const game::BoardData>(std::move(*board));
}

const std::array<std::shared_ptr<const game::BoardData>, 3>& maps() {
    static const std::array<std::shared_ptr<const game::BoardData>, 3> loaded{
        loadMap(0), loadMap(1), loadMap(2)};
    return loaded;
}
}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kDemoScene, [](engine::Scene& s) { buildDemoScene(s); });
    for (int mapid = 0; mapid < 3; ++mapid)
        if (auto board = maps()[static_cast<std::size_t>(mapid)])
            engine.registerScene(
                board->scene.empty() ? "GameScene_" + std::to_string(mapid) : board->scene,
                [board](engine::Scene& s) { buildGameScene(s, board); });
}

}  // namespace scenes
