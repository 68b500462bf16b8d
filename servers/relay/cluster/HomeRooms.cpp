/*
 * Runs the rooms this node is home to, giving each one order of events. handle() takes what
 * members' nodes send; results go out through send_, and closed_ reports a room that stops taking
 * newcomers. A room begins with its first Join, closes for good when it fills, is declared full or
 * loses a member, and is erased with its last seat. Numbers of ended rooms are remembered for a
 * while so that a late Join cannot bring one back.
 */
#include "servers/relay/cluster/HomeRooms.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "online/protocol/Create.hpp"
#include "online/protocol/Messages.hpp"
#include "servers/relay/Log.hpp"

namespace relay::cluster {

namespace {

constexpr std::size_t kSeats = 4;
constexpr auto kRememberEnded = std::chrono::minutes(5);
constexpr const char* kLeftText = "left";
// Who a message for the whole room is for, in the envelope's node field.
constexpr const char* kEveryNode = "*";

unsigned long long n(std::uint64_t number) {
    return static_cast<unsigned long long>(number);
}

}  // namespace

void HomeRooms::handle(const Envelope& in) {
    switch (in.kind) {
        case Kind::Join:
            return join(in.room, in);
        case Kind::Text:
            if (Room* room = seatedIn(in.room, in)) relay(in.room, *room, in);
            return;
        case Kind::Full:
            if (Room* room = seatedIn(in.room, in)) close(in.room, *room);
            return;
        case Kind::Leave:
            if (Room* room = seatedIn(in.room, in)) {
                unseat(*room, in.node, in.member);
                logInfo("member %llu of node %s leaves room %llu (%zu remain)", n(in.member),
                        in.node.c_str(), n(in.room), room->seats.size());
                // Closing comes first because it still needs the room, which endIfEmpty() may
                // erase.
                close(in.room, *room);
                endIfEmpty(in.room, *room);
            }
            return;
        default:
            return;  // what homes send, never what they are sent
    }
}

void HomeRooms::join(std::uint64_t number, const Envelope& in) {
    std::optional<online::CreateRequest> create = online::parseCreate(in.body);
    if (!create) return;
    auto found = rooms_.find(number);
    // The directory has already given out this number, so the first Join to arrive creates the
    // room. A remembered number means the room has ended, and the Join is refused below.
    if (found == rooms_.end() && !ended_.count(number)) {
        found = rooms_.emplace(number, Room{}).first;
        found->second.friendCode = create->friendRoomCode;
        logInfo("room %llu opened by member %llu of node %s", n(number), n(in.member),
                in.node.c_str());
    }
    if (found == rooms_.end() || !found->second.open) {
        logInfo("room %llu refuses member %llu of node %s: it takes no newcomers", n(number),
                n(in.member), in.node.c_str());
        send_(number, {Kind::Refused, number, in.node, in.member, {}});
        return;
    }
    Room& room = found->second;
    // The guard gets an id of its own for each seat, because members of different nodes can have
    // the same number.
    room.seats.push_back({in.node, in.member, room.nextGuardId++});
    room.guard.joined(room.seats.back().guardId, create->userId, Clock::now());
    // users runs parallel to seats: the same index means the same member, and unseat() depends on
    // it.
    room.users.push_back({create->userName, create->mainAvatar, create->gameAvatar, create->diceNum,
                          create->gameRing, create->userId});
    // Any departure closes the room, so an open room with one seat can only be at its first Join.
    if (room.seats.size() == 1) {
        send_(number, {Kind::Opened, number, in.node, in.member, {}});
        return;
    }
    logInfo("member %llu of node %s joins room %llu (%zu users)", n(in.member), in.node.c_str(),
            n(number), room.seats.size());
    // Sent before the list: the newcomer's node delivers room messages to it only once it has seen
    // Seated.
    send_(number, {Kind::Seated, number, in.node, in.member, {}});
    sendAll(number, online::buildRoomList(room.users));
    if (room.seats.size() >= kSeats) close(number, room);
}

void HomeRooms::relay(std::uint64_t number, Room& room, const Envelope& in) {
    // Never null here, since handle() calls this only after seatedIn() has found the seat.
    const Seat* seat = seatOf(room, in);
    if (std::optional<online::Message> message = online::parseMessage(in.body)) {
        if (!room.guard.admit(seat->guardId, *message, Clock::now())) {
            // Only the part before the first '#' is logged; without a '#', find() gives npos and
            // substr() takes the whole body.
            const std::string_view name = std::string_view(in.body).substr(0, in.body.find('#'));
            logWarning("member %llu of node %s: dropped a %.*s that is not its to send",
                       n(in.member), in.node.c_str(), static_cast<int>(name.size()), name.data());
            return;
        }
    }
    sendAll(number, in.body);
}

void HomeRooms::nodeLost(const std::string& node) {
    std::vector<std::uint64_t> touched;
    for (auto& [number, room] : rooms_) {
        std::size_t lost = 0;
        while (unseat(room, node, 0)) ++lost;
        if (lost == 0) continue;
        logWarning("room %llu lost %zu members with node %s", n(number), lost, node.c_str());
        // One "left" for each member lost: a room that had two members on the node sends it twice.
        for (std::size_t k = 0; k < lost; ++k) sendAll(number, kLeftText);
        close(number, room);
        touched.push_back(number);
    }
    // Emptied rooms are removed in a second pass, because erasing from rooms_ inside the loop
    // above would invalidate its iterator.
    for (std::uint64_t number : touched) endIfEmpty(number, rooms_.at(number));
}

void HomeRooms::close(std::uint64_t number, Room& room) {
    // Reports a room at most once, however many causes to close it follow, such as a fourth seat
    // and then a Leave.
    if (!room.open) return;
    room.open = false;
    closed_(room.friendCode, number);
}

bool HomeRooms::unseat(Room& room, const std::string& node, std::uint64_t member) {
    // Member 0 stands for any member of the node (relay connections count from 1).
    auto at = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) {
        return s.node == node && (member == 0 || s.member == member);
    });
    if (at == room.seats.end()) return false;
    room.guard.left(at->guardId);
    // Must come before seats.erase(), which invalidates `at`, the source of the index.
    room.users.erase(room.users.begin() + (at - room.seats.begin()));
    room.seats.erase(at);
    return true;
}

void HomeRooms::endIfEmpty(std::uint64_t number, Room& room) {
    if (!room.seats.empty()) return;
    logInfo("room %llu removed", n(number));
    // `room` refers into rooms_ and is dangling from here on; callers must not use it after this
    // call either.
    rooms_.erase(number);
    const auto now = Clock::now();
    // Entries are appended in time order, so the oldest are at the front and the loop can stop at
    // the first recent one.
    while (!endedOrder_.empty() && now - endedOrder_.front().first > kRememberEnded) {
        ended_.erase(endedOrder_.front().second);
        endedOrder_.pop_front();
    }
    ended_.insert(number);
    endedOrder_.emplace_back(now, number);
}

// Gives the room only when the sender holds a seat in it, so messages from refused or departed
// members have no effect.
HomeRooms::Room* HomeRooms::seatedIn(std::uint64_t number, const Envelope& in) {
    auto found = rooms_.find(number);
    if (found == rooms_.end()) return nullptr;
    return seatOf(found->second, in) ? &found->second : nullptr;
}

const HomeRooms::Seat* HomeRooms::seatOf(const Room& room, const Envelope& in) {
    auto at = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) {
        return s.node == in.node && s.member == in.member;
    });
    return at == room.seats.end() ? nullptr : &*at;
}

void HomeRooms::sendAll(std::uint64_t number, std::string body) {
    // Member 0 and the node "*" name nobody in particular; the receiving side recognises Kind::All
    // before it looks at either.
    send_(number, {Kind::All, number, kEveryNode, 0, std::move(body)});
}

}  // namespace relay::cluster
