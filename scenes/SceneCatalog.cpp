#include "scenes/SceneCatalog.hpp"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/board/BoardData.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/BoardValidator.hpp"
#include "game/board/MapBoardFile.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/InitScene.hpp"
#include "scenes/demo/DemoScene.hpp"
#include "scenes/game/GameScene.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes {

namespace {

std::string boardDir() {
    return assetDir() + "/boards";
}

// The board of a map, or nothing when it cannot be played; the reasons are printed once.
std::shared_ptr<const game::BoardData> loadMap(int mapid) {
    const std::string path = game::mapBoardPath(boardDir(), mapid);
    std::string error;
    auto board = game::readMapBoard(boardDir(), mapid, &error);
    if (!board) {
        std::fprintf(stderr, "dicerace: %s\n", error.c_str());
        return nullptr;
    }
    const auto problems = game::validateBoard(*board);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "dicerace: %s: %s\n", path.c_str(), problem.c_str());
    if (!problems.empty()) return nullptr;
    return std::make_shared<const game::BoardData>(std::move(*board));
}

// Boards by file, each loaded the first time it is asked for.
std::shared_ptr<const game::BoardData> mapBoard(int mapid) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const game::BoardData>> loaded;
    const std::lock_guard lock(guard);
    const std::string path = game::mapBoardPath(boardDir(), mapid);
    auto it = loaded.find(path);
    if (it == loaded.end()) it = loaded.emplace(path, loadMap(mapid)).first;
    return it->second;
}

// The map a scene name plays, if it names one.
std::optional<int> mapOfScene(const std::string& scene) {
    for (int mapid = 0; mapid < game::kMapCount; ++mapid)
        if (scene == game::gameSceneName(mapid)) return mapid;
    return std::nullopt;
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kDemoScene, [](engine::Scene& s) { buildDemoScene(s); });
    engine.registerScene(kInitScene, [](engine::Scene& s) { buildInitScene(s); });
    engine.registerScene(kMainMenuScene, [](engine::Scene& s) { buildMainMenuScene(s); });
    for (int mapid = 0; mapid < game::kMapCount; ++mapid) {
        std::error_code unreadable;
        if (!std::filesystem::exists(game::mapBoardPath(boardDir(), mapid), unreadable)) continue;
        // A map that is not ready builds an empty scene; the programs ask sceneReady first.
        engine.registerScene(game::gameSceneName(mapid), [mapid](engine::Scene& s) {
            if (auto board = mapBoard(mapid)) buildGameScene(s, board);
        });
    }
}

bool sceneReady(const std::string& scene) {
    const auto mapid = mapOfScene(scene);
    return !mapid || mapBoard(*mapid) != nullptr;
}

}  // namespace scenes
