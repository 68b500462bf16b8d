// Who sits where: the room creator hosts seat 0 and gives every newly joined user the next
// free seat, announcing it with a seat message that every client copies into its table; the
// start message fixes the seats and starts the match; "lfw" drops the seat it names.
//
// "Hosts" here means `Myturn` 0, the room creator: the seats are handed out before the match
// starts, while nobody else can have taken hosting over.

#include "online/Server.hpp"
#include "online/SessionHandler.hpp"

namespace game {

namespace {
bool createdTheRoom() {
    return Server::Myturn == 0;
}

std::string seatMessageFor(int k) {
    online::SeatMessage m{k, {}};
    for (std::size_t s = 0; s <= static_cast<std::size_t>(k); ++s)
        m.seats.push_back(
            {Server::username[s], Server::userimg[s], Server::diceimg[s], Server::usersid[s]});
    return online::encode(m);
}
}  // namespace

void Server::handle(const online::RoomCreated&) {
    Myturn = 0;
    if (handler) {
        const LocalPlayer me = handler->localPlayer();
        username[0] = me.name;
        userimg[0] = me.avatar;
        diceimg[0] = me.dice;
        usersid[0] = me.userId;
        handler->startFillingSeats();
        handler->showPieces(0, 0);
    }
}

int Server::seatForNewcomer(int users) {
    const int first = users == 2 ? 1 : users == 3 ? 2 : 3;
    for (int k = first; k <= 3; ++k)
        if (!full[static_cast<std::size_t>(k)]) return k;
    return -1;
}

void Server::handle(const online::RoomList& m) {
    const int n = m.list.users;
    if (!createdTheRoom()) {
        if (n >= 3 && handler) handler->showPieces(0, 2);
        return;
    }
    const int k = seatForNewcomer(n);
    if (k < 0) {
        if (n >= 3 && handler) handler->showPieces(0, 2);
        return;
    }
    const auto s = static_cast<std::size_t>(k);
    const online::RoomUser& newest = m.list.newest;
    // Seat 3's name is read without turning "###" into "#" first; the two readings differ
    // only for a name that holds "###".
    username[s] = k == 3 ? m.list.rawName : newest.name;
    userimg[s] = newest.avatar;
    diceimg[s] = newest.dice;
    usersid[s] = newest.userId;
    full[s] = true;
    send(seatMessageFor(k));
    if (handler) handler->showPieces(0, k == 1 ? 1 : 2);
}

void Server::handle(const online::SeatMessage& m) {
    const int k = m.seat;
    if (!createdTheRoom()) {
        full[static_cast<std::size_t>(k)] = true;
        for (std::size_t s = 0; s < m.seats.size() && s < 4; ++s) {
            username[s] = m.seats[s].name;
            userimg[s] = m.seats[s].avatar;
            diceimg[s] = m.seats[s].dice;
            usersid[s] = m.seats[s].userId;
        }
        if (handler && usersid[static_cast<std::size_t>(k)] == handler->localPlayer().userId) {
            Myturn = k;
            handler->seatedByRoom();
        }
    }
    if (!handler) return;
    handler->showPieces(0, k);
    if (k != 3 || !createdTheRoom() || !handler->claimStart()) return;
    send(online::encode(online::StartGame{{AiPlayer[1], AiPlayer[2], AiPlayer[3]}}));
    send(std::string(online::kRoomFull));
}

void Server::handle(const online::StartGame& m) {
    // A match starts once: a second start (the host's is sent once, so it is forged or
    // garbled) would charge the fee again and restart the turns under the running match.
    if (startHandled_) return;
    startHandled_ = true;
    if (handler) {
        const std::string me = handler->localPlayer().name;
        if (username[1] == me)
            Myturn = 1;
        else if (username[2] == me)
            Myturn = 2;
        handler->startMatch();
        handler->markComputerSeats(m.computer);
    }
}

void Server::handle(const online::GameStart&) {
    if (Myturn != 0) Myturn = 1;
}

void Server::handle(const online::Lost& m) {
    if (m.seat != Myturn) return;
    if (handler) handler->localSeatLost();
    close();
    showState("error in connecting");
    if (handler) handler->showDisconnected();
}

}  // namespace game
