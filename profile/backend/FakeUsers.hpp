#pragma once

// The names and avatars computer seats use. Names fetched from the backend are kept when they
// are usable; otherwise all three seats get "guest-" names and random avatars.

#include <array>
#include <string>

namespace engine {
class Random;
}

namespace game {

struct FetchedIdentity {
    std::string name;
    int avatar = -1;  // -1: the backend has none for this name
};

// Writes Aiusername1..3 and Aiuserimg1..3 of the seat table. `fetched` may be empty (the
// request failed); `playerName` is the player's own name, which no computer seat may share.
void prepareComputerIdentities(engine::Random& random, const std::string& playerName,
                               const std::array<FetchedIdentity, 3>* fetched);

}  // namespace game
