#include "profile/backend/FakeUsers.hpp"

#include "engine/random/Random.hpp"
#include "online/Server.hpp"

namespace game {

namespace {
bool usable(const std::array<FetchedIdentity, 3>& ids, const std::string& playerName) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].name.size() < 2 || ids[i].name == playerName) return false;
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            if (ids[i].name == ids[j].name) return false;
    }
    return true;
}

bool takenBefore(const std::array<std::string*, 3>& names, std::size_t seat) {
    for (std::size_t i = 0; i < seat; ++i)
        if (*names[i] == *names[seat]) return true;
    return false;
}
}  // namespace

void prepareComputerIdentities(engine::Random& random, const std::string& playerName,
                               const std::array<FetchedIdentity, 3>* fetched) {
    std::array<std::string*, 3> names{&Server::Aiusername1, &Server::Aiusername2,
                                      &Server::Aiusername3};
    std::array<int*, 3> avatars{&Server::Aiuserimg1, &Server::Aiuserimg2, &Server::Aiuserimg3};
    if (fetched && usable(*fetched, playerName)) {
        for (std::size_t i = 0; i < 3; ++i) {
            *names[i] = (*fetched)[i].name;
            *avatars[i] = (*fetched)[i].avatar == -1 ? random.range(1, 4) : (*fetched)[i].avatar;
        }
        return;
    }
    // The guest ranges overlap each other and the player's own guest names, so a draw that
    // repeats one of those is drawn again: the fallback must end what it was called to end.
    const std::array<int, 3> lowest{10000, 20000, 30000};
    for (std::size_t i = 0; i < 3; ++i) {
        do {
            *names[i] = "guest-" + std::to_string(random.range(lowest[i], 89999));
        } while (*names[i] == playerName || takenBefore(names, i));
        *avatars[i] = random.range(1, 4);
    }
}

}  // namespace game
