// The room creator fills the empty seats of an online room with computer seats, one by one
// after human-like delays; to the other clients each looks like a person who joined.

#include <string>

#include "engine/core/Engine.hpp"
#include "game/GameLog.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "online/protocol/Messages.hpp"

namespace game {

namespace {
// "usr_<k>#" then the names, avatars, dice face sets and user ids of seats 0 to k.
std::string seatMessage(int k) {
    online::SeatMessage m{k, {}};
    for (std::size_t s = 0; s <= static_cast<std::size_t>(k); ++s)
        m.seats.push_back(
            {Server::username[s], Server::userimg[s], Server::diceimg[s], Server::usersid[s]});
    return online::encode(m);
}
}  // namespace

engine::Routine Manager::SetAiStep() {
    if (yourcolor) {
        yourcolor->text = "Red";
        yourcolor->color = {255.0f / 255, 0, 18.0f / 255, 1};
    }
    engine::Random& rnd = engine().random();
    co_await engine::seconds(rnd.rangeFloat(6, 8));
    AiStep = 1;
    SetAiplayer();
    co_await engine::seconds(rnd.rangeFloat(6, 10));
    AiStep = 2;
    SetAiplayer();
    co_await engine::seconds(rnd.rangeFloat(7, 10));
    AiStep = 3;
    SetAiplayer();
}

void Manager::SetAiplayer() {
    const int n = AiStep;
    if (n < 1 || n > 3) return;
    const auto s = static_cast<std::size_t>(n);
    if (Server::full[s]) return;  // a person took the seat meanwhile
    Server::full[s] = true;
    const std::array<const std::string*, 3> names{&Server::Aiusername1, &Server::Aiusername2,
                                                  &Server::Aiusername3};
    const std::array<int, 3> avatars{Server::Aiuserimg1, Server::Aiuserimg2, Server::Aiuserimg3};
    const std::array<int, 3> faces{Server::AiDice1, Server::AiDice2, Server::AiDice3};
    Server::username[s] = *names[s - 1];
    Server::userimg[s] = avatars[s - 1];
    Server::diceimg[s] = faces[s - 1];
    Server::usersid[s] = std::to_string(n);
    const int pic = Server::userimg[s];
    if (pic >= 0 && static_cast<std::size_t>(pic) < waitavatarUi_[s].size() &&
        waitavatarUi_[s][static_cast<std::size_t>(pic)])
        waitavatarUi_[s][static_cast<std::size_t>(pic)]->setLocalScale(1);
    if (Waitusername[s]) Waitusername[s]->text = Server::username[s];
    Server::AiPlayer[s] = true;
    if (player* p = seat(n)) p->AI = true;
    logEvent(engine(), "seat filled", [&] {
        return nlohmann::json{{"seat", n}, {"name", Server::username[s]}};
    });
    if (!server) return;
    server->send(seatMessage(n));
    if (n != 3) return;
    server->send(std::string(online::kRoomFull));
    Aiplayersready = playersready = true;
    if (Started) return;
    Started = true;
    if (Server::Myturn != 0) return;
    if (Server::AiPlayer[1] && Server::AiPlayer[2] && Server::AiPlayer[3]) {
        // Nobody joined: the match is played here against three computer seats.
        server->close();
        Aimode = true;
        for (player* p : players)
            if (p) p->gameObject().setActive(true);
        startRoutine(Setready());
        return;
    }
    server->send(online::encode(
        online::StartGame{{Server::AiPlayer[1], Server::AiPlayer[2], Server::AiPlayer[3]}}));
}

}  // namespace game
