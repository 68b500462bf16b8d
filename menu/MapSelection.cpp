#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/Manager.hpp"
#include "game/board/BoardRules.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuLog.hpp"
#include "menu/PlayMode.hpp"
#include "profile/playerinfo.hpp"

namespace game {

namespace {
// The coins a player must hold to enter each map online. The menu takes none of them: the
// match charges its own entry fee.
constexpr int kOnlineCoinsNeeded[] = {100, 5000, 10000};
constexpr float kLoadDelaySeconds = 0.2f;

bool mapKnown(int id) {
    return id >= 0 && id < 3;
}

// Whether map `id` has been opened for good (map 0 always is).
bool mapOpen(int id) {
    if (id == 1) return playerinfo::map_1_open() != 0;
    if (id == 2) return playerinfo::map_2_open() != 0;
    return true;
}
}  // namespace

void MainMenu::registerMapCalls() {
    for (int id = 0; id < 3; ++id) {
        registerCall("mapClick_" + std::to_string(id), [this, id] { mapClick(id); });
        registerCall("mapClickOffline_" + std::to_string(id), [this, id] { mapClickOffline(id); });
    }
}

void MainMenu::mapClick(int id) {
    if (!mapKnown(id)) return;
    if (playerinfo::coin() < kOnlineCoinsNeeded[id]) {
        if (nomoney) nomoney->setActive(true);
        menulog::notice(engine(), "nomoney", true);
        return;
    }
    // Choosing a map online with enough coins opens it offline too, for good.
    if (id == 1 && playerinfo::map_1_open() == 0) {
        playerinfo::setMap_1_open(1);
        if (mappic.size() > 0 && mappic[0])
            mappic[0]->sprite = engine().resources().loadSprite("Textures/mapselect/1");
    }
    if (id == 2 && playerinfo::map_2_open() == 0) {
        playerinfo::setMap_2_open(1);
        if (mappic.size() > 1 && mappic[1])
            mappic[1]->sprite = engine().resources().loadSprite("Textures/mapselect/2");
    }
    if (loading) loading->setActive(true);
    prepareOnlinePlay(engine().random(), computerNamesReady_);
    Manager::mapid = id;
    startRoutine(loadScene(id));
}

void MainMenu::mapClickOffline(int id) {
    if (!mapKnown(id) || !mapOpen(id)) return;  // a locked map does nothing, not even a notice
    if (loading) loading->setActive(true);
    prepareOfflinePlay(engine().random(), computerNamesReady_);
    Manager::mapid = id;
    startRoutine(loadScene(id));
}

engine::Routine MainMenu::loadScene(int id) {
    co_await engine::seconds(kLoadDelaySeconds);
    engine().loadScene(gameSceneName(id));
}

}  // namespace game
