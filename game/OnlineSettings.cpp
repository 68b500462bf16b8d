/*
 * Copies the two online endpoints from the settings into static fields that every match shares,
 * and empties both again on request.
 */
#include "game/OnlineSettings.hpp"

#include "engine/settings/Settings.hpp"
#include "game/Manager.hpp"
#include "online/Server.hpp"

namespace game {

void useOnlineSettings(const engine::Settings& settings) {
    Server::gameServer = settings.getString("net.game_server");
    Manager::probePage = settings.getString("net.probe");
}

void forgetOnlineSettings() {
    Server::gameServer.clear();
    Manager::probePage.clear();
}

}  // namespace game
