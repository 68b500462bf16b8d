#pragma once

// Which event loop holds the open room of each friend code. A newcomer goes to that loop;
// when a code has no open room, the next loop in turn gets it and the newcomer opens one
// there. So a code has at most one open room across all loops (players who should meet do
// meet), while the rooms of the empty code, which nearly every game uses, spread evenly over
// the loops. It is asked once per "create" and told once per room that stops taking
// newcomers, never per message.

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace relay {

class RoomDirectory {
public:
    explicit RoomDirectory(std::size_t loops) : loops_(loops) {}

    // The loop whose open room `friendCode` joins; when there is none, the loop that is to
    // open it.
    std::size_t claim(const std::string& friendCode);
    // The open room of `friendCode` on `loop` takes no newcomers any more.
    void release(const std::string& friendCode, std::size_t loop);

private:
    const std::size_t loops_;
    std::size_t nextRoom_ = 0;  // the loop of the next new room
    std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> open_;
};

}  // namespace relay
