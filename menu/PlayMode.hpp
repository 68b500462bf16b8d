#pragma once

// The play mode a match is opened in, set before its scene loads: the mode flags of Manager
// and the names and figures of the computer seats. The main menu sets it when the player
// chooses a map; programs and tests that open a match directly set it the same way.

namespace engine {
class Random;
}

namespace game {

// Against three computer seats on this device. The seats keep the names the backend gave
// this visit to the menu (`namesFetched`); otherwise they get "guest-" names.
void prepareOfflinePlay(engine::Random& random, bool namesFetched);
// In a room of the game server. A room that nobody else joins is filled with computer seats,
// so they need names just the same.
void prepareOnlinePlay(engine::Random& random, bool namesFetched);

}  // namespace game
