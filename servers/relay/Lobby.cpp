/*
 * Seats clients in rooms by friend code and passes their messages around the room. rooms_ owns the
 * rooms by number, open_ points to those still taking newcomers, and each seated member points
 * back through room_. join() finds or opens a room, relay() sends a member's text to the room
 * unless the seat guard rejects it, and leave() removes a room with its last member. A closed room
 * is not opened again.
 */
#include "servers/relay/Lobby.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "online/protocol/Messages.hpp"
#include "servers/relay/Log.hpp"

namespace relay {

namespace {

const SharedText& roomCreated() {
    static const SharedText text = std::make_shared<const std::string>("RoomCreated");
    return text;
}

online::RoomUser userOf(const online::CreateRequest& c) {
    return {c.userName, c.mainAvatar, c.gameAvatar, c.diceNum, c.gameRing, c.userId};
}

}  // namespace

// Rooms live behind unique_ptr, so the reference returned and the pointer in open_ stay valid when
// the maps rehash.
Room& Lobby::roomFor(const std::string& friendCode, std::uint64_t opener) {
    auto found = open_.find(friendCode);
    if (found != open_.end()) return *found->second;
    auto room = std::make_unique<Room>();
    room->number = numbers_ ? numbers_() : nextRoom_++;
    room->friendCode = friendCode;
    Room& r = *room;
    rooms_.emplace(r.number, std::move(room));
    open_.emplace(friendCode, &r);
    logInfo("room %llu opened by connection %llu%s", static_cast<unsigned long long>(r.number),
            static_cast<unsigned long long>(opener),
            friendCode.empty() ? "" : " with a friend code");
    return r;
}

void Lobby::join(const std::shared_ptr<RoomMember>& member, const online::CreateRequest& create) {
    if (member->room_) return;
    Room& room = roomFor(create.friendRoomCode, member->number());
    room.members.push_back(member);
    room.users.push_back(userOf(create));
    room.guard.joined(member->number(), create.userId, SeatGuard::Clock::now());
    member->room_ = &room;
    if (room.members.size() == 1) {
        member->deliver(roomCreated());
        return;
    }
    logInfo("connection %llu joins room %llu (%zu users)",
            static_cast<unsigned long long>(member->number()),
            static_cast<unsigned long long>(room.number), room.members.size());
    announce(room);
    // The fourth player's list goes out first; a fifth client with the same code then finds no
    // entry in open_ and starts a new room.
    if (room.members.size() >= kSeats) closeRoom(room, "full");
}

// users keeps the entries of members who left, but such a room is closed, and join(), the one
// caller, seats members in open rooms.
void Lobby::announce(Room& room) {
    auto list = std::make_shared<const std::string>(online::buildRoomList(room.users));
    for (const auto& m : room.members) m->deliver(list);
}

void Lobby::relay(const RoomMember& from, const SharedText& text) {
    if (!from.room_) return;
    Room& room = *from.room_;
    if (std::optional<online::Message> message = online::parseMessage(*text)) {
        if (!room.guard.admit(from.number(), *message, SeatGuard::Clock::now())) {
            // Without a '#', find() gives npos and the whole text counts as the name; "Abc#1" is
            // logged as "Abc".
            const std::string_view name = std::string_view(*text).substr(0, text->find('#'));
            logWarning("connection %llu: dropped a %.*s that is not its to send",
                       static_cast<unsigned long long>(from.number()),
                       static_cast<int>(name.size()), name.data());
            return;
        }
    }
    for (const auto& m : room.members) m->deliver(text);
}

void Lobby::closeRoom(Room& room, const char* why) {
    // A second close must end here, as open_ may hold a newer room under the same code: if room 1
    // filled up and room 2 opened, a player leaving room 1 would otherwise take room 2 out of
    // open_.
    if (!room.open) return;
    noNewcomers(room);
    logInfo("room %llu takes no newcomers: %s", static_cast<unsigned long long>(room.number), why);
}

void Lobby::noNewcomers(Room& room) {
    room.open = false;
    open_.erase(room.friendCode);
    if (closed_) closed_(room.friendCode);
}

void Lobby::closeToNewcomers(const RoomMember& member) {
    if (member.room_) closeRoom(*member.room_, "all seats taken (xfull)");
}

void Lobby::leave(RoomMember& member) {
    Room* room = member.room_;
    if (!room) return;
    member.room_ = nullptr;
    room->guard.left(member.number());
    const auto number = static_cast<unsigned long long>(member.number());
    const auto roomNumber = static_cast<unsigned long long>(room->number);
    // The room may hold the last reference to the member: nothing reads it after this.
    auto& members = room->members;
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const auto& m) { return m.get() == &member; }),
                  members.end());
    logInfo("connection %llu leaves room %llu (%zu remain)", number, roomNumber, members.size());
    if (!members.empty()) {
        closeRoom(*room, "a player left");
        return;
    }
    // A lone member can leave a room that is still open; its open_ entry must go before the room
    // does, or the pointer would dangle.
    if (room->open) noNewcomers(*room);
    logInfo("room %llu removed", roomNumber);
    rooms_.erase(room->number);
}

void Lobby::clear() {
    open_.clear();
    for (auto& [number, room] : rooms_) {
        // A member may outlive its room; with room_ null, a later leave() returns at once instead
        // of following a freed pointer.
        for (const auto& m : room->members) m->room_ = nullptr;
    }
    rooms_.clear();
}

}  // namespace relay
