#pragma once

// What the main menu does before it opens a match, for the programs, tests and benchmarks
// that open one directly: the play mode and the computer seats' names and figures (here
// always "guest-" ones: a match opened directly has asked the backend for none).

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

// The first map, or the engine demo when no map could be loaded.
std::string defaultScene(engine::Engine& engine);
bool isGameScene(const std::string& scene);
// Sets the offline play mode and prepares the three computer seats.
void prepareOfflineMatch(engine::Engine& engine);
// Lets the computer play seat 0 as well (the loaded scene's first seat).
void autoplaySeatZero(engine::Engine& engine);
// Online: the mode flags of a match in a room of the game server, as the menu would set them.
void prepareOnlineMatch(engine::Engine& engine);
// This device's seat plays itself as a person would, whichever seat the room gives it.
void autopilotOwnSeat(engine::Engine& engine);
// Why this device's online session has ended before its match did: the connection failed or
// the room declared this seat lost. Empty while it goes on (and in every local match).
std::string onlineSessionLost();
// True once the running match has ended.
bool matchOver();

}  // namespace scenes
