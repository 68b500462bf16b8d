#pragma once

// Rooms of four. A client that announced itself with "create" goes into the open room of
// its friend code, or opens one; every join tells the room who is in it; every other
// message of a seated client goes to its whole room, the sender included, unless it speaks
// for a seat its sender does not hold (SeatGuard).
//
// The lobby is used from one thread only (one event loop's), so every message of a room
// reaches all its members in the order the lobby saw them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "online/protocol/Create.hpp"
#include "online/protocol/RoomList.hpp"
#include "servers/relay/RoomService.hpp"
#include "servers/relay/SeatGuard.hpp"

namespace relay {

struct Room;

// A client as the lobby sees it: a number for the log and a queue to send into.
class RoomMember {
public:
    explicit RoomMember(std::uint64_t number) : number_(number) {}
    virtual ~RoomMember() = default;
    RoomMember(const RoomMember&) = delete;
    RoomMember& operator=(const RoomMember&) = delete;

    // Queues `text` for sending. It must not call back into the lobby: the lobby is going
    // through the room's members when it calls this.
    virtual void deliver(const SharedText& text) = 0;
    // The room ended under the member (its relay in a cluster is gone): it should close.
    // The member is no longer seated when this is called.
    virtual void roomLost() {}

    std::uint64_t number() const { return number_; }
    bool seated() const { return room_ != nullptr; }

private:
    friend class Lobby;
    friend class ClusterLobby;
    std::uint64_t number_;
    Room* room_ = nullptr;
};

struct Room {
    std::uint64_t number = 0;
    std::string friendCode;
    // Whether newcomers may still join: not yet four, no "xfull", nobody left.
    bool open = true;
    std::vector<std::shared_ptr<RoomMember>> members;  // joining order
    std::vector<online::RoomUser> users;               // joining order, as announced
    SeatGuard guard;
};

class Lobby final : public RoomService {
public:
    static constexpr std::size_t kSeats = 4;
    // Told the friend code of each room that stops taking newcomers.
    using ClosedToNewcomers = std::function<void(const std::string& friendCode)>;

    // Gives each new room its number; the lobbies of several loops share one count.
    using RoomNumbers = std::function<std::uint64_t()>;

    // Without `numbers`, rooms count from 1.
    explicit Lobby(RoomNumbers numbers = {}, ClosedToNewcomers closed = {})
        : numbers_(std::move(numbers)), closed_(std::move(closed)) {}

    // Seats `member` (not yet seated) as `create` asks: "RoomCreated" to it alone when it
    // opens a room, else the room list to the whole room.
    void join(const std::shared_ptr<RoomMember>& member,
              const online::CreateRequest& create) override;
    // Sends `text` to every member of the sender's room, the sender included; drops it when
    // it speaks for a seat that is not the sender's to speak for.
    void relay(const RoomMember& from, const SharedText& text) override;
    // "xfull": the member's room takes no newcomers any more.
    void closeToNewcomers(const RoomMember& member) override;
    // The member leaves its room, if it has one. The others play on, but the room takes no
    // newcomer in its place: the seats were given when the players joined. An empty room
    // is removed.
    void leave(RoomMember& member) override;

    // Lets go of every room and member at once, for an end without closing handshakes.
    void clear() override;

    std::size_t rooms() const { return rooms_.size(); }

private:
    Room& roomFor(const std::string& friendCode, std::uint64_t opener);
    void closeRoom(Room& room, const char* why);
    void announce(Room& room);

    void noNewcomers(Room& room);

    std::uint64_t nextRoom_ = 1;
    RoomNumbers numbers_;
    ClosedToNewcomers closed_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Room>> rooms_;
    // A newcomer always joins the open room of its code when there is one, and a room only
    // opens when there is none; so each code has at most one open room, the oldest.
    std::unordered_map<std::string, Room*> open_;
};

}  // namespace relay
