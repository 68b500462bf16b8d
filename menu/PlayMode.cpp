/*
 * Prepares the computer seats, then sets Manager's three mode flags together. Both entry points
 * write all three, so no flag is left over from an earlier match; onlinemode is the opposite of
 * the other two. Fetched names are left untouched.
 */
#include "menu/PlayMode.hpp"

#include "game/Manager.hpp"
#include "profile/backend/FakeUsers.hpp"
#include "profile/playerinfo.hpp"

namespace game {

namespace {
void prepareComputerSeats(engine::Random& random, bool namesFetched) {
    if (!namesFetched) prepareComputerIdentities(random, playerinfo::username(), nullptr);
}
}  // namespace

void prepareOfflinePlay(engine::Random& random, bool namesFetched) {
    prepareComputerSeats(random, namesFetched);
    Manager::onlinemode = false;
    Manager::Aimode = true;
    Manager::offlinemode = true;
}

void prepareOnlinePlay(engine::Random& random, bool namesFetched) {
    prepareComputerSeats(random, namesFetched);
    Manager::onlinemode = true;
    Manager::Aimode = false;
    Manager::offlinemode = false;
}

}  // namespace game
