#include "online/Server.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/settings/Settings.hpp"

namespace game {

std::string Server::endpoint() {
    return gameServer.empty() ? engine::Settings().getString("net.game_server") : gameServer;
}

void Server::resetSeatTable() {
    Myturn = -1;
    hostid = 0;
    username = {};
    userimg = {};
    diceimg = {};
    usersid = {};
    full = {};
    AiPlayer = {};
    Aiusername1.clear();
    Aiusername2.clear();
    Aiusername3.clear();
    Aiuserimg1 = Aiuserimg2 = Aiuserimg3 = 0;
    AiDice1 = AiDice2 = AiDice3 = 0;
    lastscene.clear();
}

void Server::sessionStart() {
    state.clear();
    connection = 0;
    Myturn = -1;
    hostid = 0;
    // Seat 3 is left alone: whoever filled it last keeps it until it is overwritten.
    for (int seat = 0; seat < 3; ++seat) {
        username[seat].clear();
        userimg[seat] = 0;
    }
    full = {};
    AiPlayer = {};
    engine::Random& random = engine().random();
    AiDice1 = random.range(0, 4);
    AiDice2 = random.range(0, 4);
    AiDice3 = random.range(0, 4);
}

void Server::send(std::string text) {
    if (ws) ws->send(text);
    sent.push_back(std::move(text));
}

void Server::close() {
    connection = 0;
    ++attempt_;  // whatever the old connection still reports is not heard
    Qws->clear();
    if (ws) ws->close();
}

}  // namespace game
