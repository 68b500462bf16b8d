#pragma once

// The room-list messages "Users&RoomInd2" to "Users&RoomInd4": the server lists the N users
// of a room in joining order, six groups of N fields, each time a user joins.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

struct RoomUser {
    std::string name;
    int avatar = 0;
    int gameAvatar = 0;  // group 3, which clients do not read
    int dice = 0;
    int gameRing = 0;  // group 5, which clients do not read
    std::string userId;
};

// The room-list message for 2 to 4 users; empty for any other count.
std::string buildRoomList(const std::vector<RoomUser>& users);

struct RoomListNewest {
    int users = 0;  // N, 2 to 4
    RoomUser newest;
    // The newest user's name read without turning "###" into "#" first, as the seat-3
    // filling reads it.
    std::string rawName;
};

// The newest user of a room-list message; null when the name is not a room-list name, the
// message has fewer than 6N fields or a read number field does not parse.
std::optional<RoomListNewest> parseRoomList(std::string_view text);

}  // namespace online
