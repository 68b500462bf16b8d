// The backend requests a match makes: the coin report after the fee and at the end, and the
// new computer names a replay fetches. Their answers never hold up a turn.

#include "engine/core/Engine.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "profile/backend/BackendRoutines.hpp"

namespace game {

void Manager::setCoin() {
    if (backendHost.empty()) return;
    backend::sendAndForget(engine().http(), backendHost, backend::setCoinForm());
}

engine::Routine Manager::getfake() {
    if (backendHost.empty()) co_return;
    namesRandom_.reseed(static_cast<std::uint64_t>(engine().clock().unixSeconds()));
    co_await backend::fetchFakeUsers(engine().http(), namesRandom_, backendHost,
                                     backend::getfakeMatchForm(engine().clock().nowUtc()));
    showComputerNames();
}

void Manager::showComputerNames() {
    // A relayed room has taken its names from the server; only a local match renames seats.
    if (!localPlay()) return;
    const std::array<const std::string*, 3> names{&Server::Aiusername1, &Server::Aiusername2,
                                                  &Server::Aiusername3};
    for (std::size_t s = 1; s < 4; ++s) {
        Server::username[s] = *names[s - 1];
        if (player* p = players[s]; p && p->username) p->username->text = Server::username[s];
    }
}

}  // namespace game
