#pragma once

// What relay nodes tell each other about a room, as one NATS message: a header line of kind,
// room number, node and member, then the body (a client's text, its "create", a room list)
// byte for byte, so that any text a client may send goes through unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace relay::cluster {

enum class Kind : char {
    // To a room's home node.
    Join = 'J',   // body: the member's "create"
    Text = 'T',   // body: a message for the whole room
    Full = 'X',   // the member's client said "xfull"
    Leave = 'L',  // the member is gone
    // From the home node to every node with members in the room, in the room's one order.
    Opened = 'O',   // the member is the room's first: it alone hears "RoomCreated"
    Seated = 'S',   // the member is in the room from here on
    Refused = 'R',  // the room took no newcomer any more: the member looks for another
    All = 'A',      // body: a message for every member of the room
};

struct Envelope {
    Kind kind = Kind::Text;
    std::uint64_t room = 0;
    std::string node;  // the member's node
    std::uint64_t member = 0;
    std::string body;
};

std::string encode(const Envelope& envelope);
// Null when the header is not one this code writes.
std::optional<Envelope> decode(std::string_view data);

}  // namespace relay::cluster
