#pragma once

// What every connection shares: the settings, the lobby and the list of live connections
// (for the connection limit and for closing them all when the relay stops). One thread
// uses it.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "servers/relay/Lobby.hpp"
#include "servers/relay/Settings.hpp"

namespace relay {

class Connection;

class Hub {
public:
    explicit Hub(const Settings& settings) : settings_(settings) {}
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;

    const Limits& limits() const { return settings_.limits; }
    // The rooms: this relay's own lobby, unless a cluster lobby was put in its place.
    RoomService& lobby() { return *rooms_; }
    void useRooms(RoomService& rooms) { rooms_ = &rooms; }

    std::uint64_t nextNumber() { return nextNumber_++; }
    // A connection is live from its construction to its destruction.
    void add(std::uint64_t number, Connection& connection);
    void remove(std::uint64_t number);
    std::size_t connections() const { return live_.size(); }
    // Tells every live connection that the relay stops.
    void stopAll();

private:
    Settings settings_;
    Lobby lobby_;
    RoomService* rooms_ = &lobby_;
    std::uint64_t nextNumber_ = 1;
    std::unordered_map<std::uint64_t, Connection*> live_;
};

}  // namespace relay
