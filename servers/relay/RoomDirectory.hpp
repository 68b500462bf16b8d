#pragma once

// Which event loop holds the open room of each friend code. A newcomer goes to that loop;
// when a code has no open room, the newcomer's own loop claims it and opens one there. So a
// code has at most one open room across all loops (players who should meet do meet), while
// the rooms of the empty code, which nearly every game uses, spread over the loops as their
// openers were accepted. It is asked once per "create" and told once per room that stops
// taking newcomers, never per message.

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace relay {

class RoomDirectory {
public:
    // The loop whose open room `friendCode` joins; `here` when there is none, which then
    // holds the code's open room.
    std::size_t claim(const std::string& friendCode, std::size_t here);
    // The open room of `friendCode` on `loop` takes no newcomers any more.
    void release(const std::string& friendCode, std::size_t loop);

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> open_;
};

}  // namespace relay
