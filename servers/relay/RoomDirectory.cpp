#include "servers/relay/RoomDirectory.hpp"

namespace relay {

std::size_t RoomDirectory::claim(const std::string& friendCode) {
    std::lock_guard lock(mutex_);
    auto [entry, added] = open_.try_emplace(friendCode, nextRoom_);
    if (added) nextRoom_ = (nextRoom_ + 1) % loops_;
    return entry->second;
}

void RoomDirectory::release(const std::string& friendCode, std::size_t loop) {
    std::lock_guard lock(mutex_);
    auto found = open_.find(friendCode);
    // Only the loop that holds the claim gives it up.
    if (found != open_.end() && found->second == loop) open_.erase(found);
}

}  // namespace relay
