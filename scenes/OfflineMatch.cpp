/*
 * Helpers for a match opened without the menu. The prepare calls run before the scene is loaded,
 * the seat helpers act on the loaded scene and do nothing without one, and the two queries read
 * Manager::getinstance, taking a null one as a match that has not ended.
 */
#include "scenes/OfflineMatch.hpp"

#include "engine/core/Engine.hpp"
#include "game/Autopilot.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "menu/PlayMode.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/demo/DemoScene.hpp"

namespace scenes {

std::string defaultScene(engine::Engine& engine) {
    return engine.hasScene("GameScene_0") ? std::string("GameScene_0") : kDemoScene;
}

bool isGameScene(const std::string& scene) {
    // Only a find at position 0 counts: "GameScene_2" passes, "MyGameScene_2" does not.
    return scene.rfind("GameScene_", 0) == 0;
}

void prepareOfflineMatch(engine::Engine& engine) {
    game::prepareOfflinePlay(engine.random(), false);
}

bool matchOver() {
    const game::Manager* m = game::Manager::getinstance;  // set once the scene has started
    return m && m->GameEnd;
}

void prepareOnlineMatch(engine::Engine& engine) {
    game::prepareOnlinePlay(engine.random(), false);
}

void autopilotOwnSeat(engine::Engine& engine) {
    if (engine.scene()) engine.scene()->create("Autopilot").addComponent<game::Autopilot>();
}

// GameEnd is tested before lfw, so a finished match reports no loss; the connection state is read
// even while there is no manager.
std::string onlineSessionLost() {
    const game::Manager* m = game::Manager::getinstance;
    if (!game::Manager::relayedPlay() || (m && m->GameEnd)) return {};
    if (m && m->lfw) return "this seat was declared lost (" + game::Server::state + ")";
    if (game::Server::state == "error in connecting") return game::Server::state;
    return {};
}

void autoplaySeatZero(engine::Engine& engine) {
    if (!engine.scene()) return;
    if (engine::GameObject* seat0 = engine.scene()->find("/game/player_0"))
        if (auto* p = seat0->getComponent<game::player>()) p->AI = true;
}

}  // namespace scenes
