#pragma once

// The endpoints of online play, from the settings: the game server (net.game_server) and the
// page of the connectivity probe (net.probe). A program that plays online hands them over once,
// before its first game scene; until then the session connects to the setting's built-in
// default and no probe runs, so tests and simulations never freeze for want of a network.

namespace engine {
class Settings;
}

namespace game {

void useOnlineSettings(const engine::Settings& settings);
// Back to the defaults above.
void forgetOnlineSettings();

}  // namespace game
