#pragma once

// The rooms this node keeps, wherever their members are connected. Everything a member
// does reaches the room's home as one stream; the home decides in that order and sends out
// what follows, so every node delivers a room's messages in the one order the home chose.
// The home also guards the seats (SeatGuard): it sees every message of the room, from every
// node, in the one order that counts. Only the relay's own thread uses it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "online/protocol/RoomList.hpp"
#include "servers/relay/SeatGuard.hpp"
#include "servers/relay/cluster/Envelope.hpp"

namespace relay::cluster {

class HomeRooms {
public:
    // What goes out for room `room`, to every node with members in it.
    using Send = std::function<void(std::uint64_t room, const Envelope& out)>;
    // The room took its last newcomer: its directory entry should say so.
    using Closed = std::function<void(const std::string& friendCode, std::uint64_t room)>;

    HomeRooms(Send send, Closed closed) : send_(std::move(send)), closed_(std::move(closed)) {}

    // A member's join, text, "xfull" or leave. A join opens the room when it is the first
    // the room hears; a room once ended takes nobody again.
    void handle(const Envelope& in);
    // Every member on `node` is gone: the others hear "left" for each.
    void nodeLost(const std::string& node);

    std::size_t rooms() const { return rooms_.size(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Seat {
        std::string node;
        std::uint64_t member = 0;
        // Who the member is to the guard: connection numbers of two nodes may be the same.
        std::uint64_t guardId = 0;
    };
    struct Room {
        std::string friendCode;
        bool open = true;
        std::vector<Seat> seats;  // joining order
        std::vector<online::RoomUser> users;
        SeatGuard guard;
        std::uint64_t nextGuardId = 1;
    };

    void join(std::uint64_t number, const Envelope& in);
    // Sends a member's text to the whole room, unless the guard drops it.
    void relay(std::uint64_t number, Room& room, const Envelope& in);
    void close(std::uint64_t number, Room& room);
    // Removes the seat; false when the member had none.
    bool unseat(Room& room, const std::string& node, std::uint64_t member);
    void endIfEmpty(std::uint64_t number, Room& room);
    Room* seatedIn(std::uint64_t number, const Envelope& in);
    static const Seat* seatOf(const Room& room, const Envelope& in);
    void sendAll(std::uint64_t number, std::string body);

    Send send_;
    Closed closed_;
    std::unordered_map<std::uint64_t, Room> rooms_;
    // Rooms that ended, for as long as a late message for them may still come.
    std::unordered_set<std::uint64_t> ended_;
    std::deque<std::pair<Clock::time_point, std::uint64_t>> endedOrder_;
};

}  // namespace relay::cluster
