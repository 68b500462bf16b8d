#pragma once

// Which room a newcomer of a friend code joins, when several relay nodes share one pool.
//
// Design. The open room of every friend code is one entry of a JetStream key-value bucket:
// its home node (the node that opened it and sequences it), its number there, how many
// seats have been given and whether it still takes newcomers. A node seats a newcomer only
// by a compare-and-set on that entry: "create if absent" opens a room, "update if the
// revision is still the one read" takes the next seat or replaces a closed room by a new
// one. Of two nodes that read the same revision only one write succeeds; the other reads
// again and sees the seat taken. So however many nodes join at once:
// - at most four seats are ever given in one room (the fourth write marks it closed), and
// - a newcomer opens a room only when the entry shows none open, so four newcomers of one
//   code never end up in two rooms while one of them was open.
// The entry only hands out seats; the home node is the judge of its room. It takes joins in
// the order they reach it and refuses a newcomer once the room closed there ("xfull", a
// member gone), and the refused newcomer looks again, passing over that room. The home
// then marks the entry closed (again by compare-and-set, only if it still names its room).
//
// A node that dies stops its heartbeat. Rooms at other homes drop its members: the others
// get "left" for each and play on, the room closed to newcomers. Its own rooms end: every
// other node closes its members of them (1001, going away). An entry naming a dead home is
// treated as closed, so newcomers open a new room instead of waiting in a dead one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace relay::cluster {

struct RoomAddress {
    std::string home;  // the node that keeps the room
    std::uint64_t number = 0;
    bool operator==(const RoomAddress&) const = default;
};

struct DirectoryEntry {
    RoomAddress room;
    int seats = 0;  // given so far, 1 to 4
    bool open = true;
    bool operator==(const DirectoryEntry&) const = default;
};

std::string formatEntry(const DirectoryEntry& entry);
std::optional<DirectoryEntry> parseEntry(std::string_view text);
// A bucket key for any friend code, the empty one included (keys allow few characters).
std::string directoryKey(std::string_view friendCode);

// A store with compare-and-set, as the bucket offers it.
class KeyValue {
public:
    struct Read {
        bool ok = false;     // false: the store did not answer
        bool found = false;  // false: no entry under the key
        std::string value;
        std::uint64_t revision = 0;
    };
    enum class Write { Done, Conflict, Failed };
    virtual ~KeyValue() = default;
    virtual Read get(const std::string& key) = 0;
    // Writes only when there is no entry (else Conflict).
    virtual Write create(const std::string& key, const std::string& value) = 0;
    // Writes only when the entry is still at `revision` (else Conflict).
    virtual Write update(const std::string& key, const std::string& value,
                         std::uint64_t revision) = 0;
};

struct Claim {
    bool ok = false;  // false: the store kept failing
    RoomAddress room;
    bool opened = false;  // the claimant opened the room (at `fresh`)
};

struct ClaimRequest {
    std::string friendCode;
    RoomAddress fresh;                 // the room the claimant opens if it must open one
    std::optional<RoomAddress> avoid;  // a room that refused the claimant
    std::function<bool(const std::string& node)> homeAlive;
};

// Gives the claimant a seat in the open room of its friend code, or opens `fresh`.
Claim claimSeat(KeyValue& store, const ClaimRequest& request);

// Marks the entry of `friendCode` closed if it still names `room` open.
void closeInDirectory(KeyValue& store, const std::string& friendCode, const RoomAddress& room);

}  // namespace relay::cluster
