#pragma once

// One event loop of the relay: its io_context, its lobby (the rooms that live here) and the
// list of its live connections (for closing them all when the relay stops). Only the loop's
// own thread touches it, but for the hand-over of a connection from another loop, which goes
// through the io_context.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "servers/relay/Lobby.hpp"
#include "servers/relay/Settings.hpp"

namespace relay {

class Connection;
class Loops;
struct Carried;

class Hub {
public:
    Hub(const Settings& settings, std::size_t index, Loops& loops);
    ~Hub();
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;

    const Limits& limits() const { return settings_.limits; }
    // The rooms: this loop's own lobby, unless a cluster lobby was put in its place.
    RoomService& lobby() { return *rooms_; }
    void useRooms(RoomService& rooms) { rooms_ = &rooms; }
    void useOwnRooms() { rooms_ = &lobby_; }
    // Lets go of this loop's own rooms, whichever lobby is in use.
    void clearOwnRooms() { lobby_.clear(); }
    boost::asio::io_context& io() { return io_; }
    std::size_t index() const { return index_; }

    // The loop that holds the open room of `friendCode` (this one when there is none yet, or
    // when a cluster lobby keeps the rooms).
    std::size_t claim(const std::string& friendCode);
    // Gives the socket `fd` of a connection on this loop to loop `target`, which carries on.
    void handOver(std::size_t target, int fd, boost::asio::ip::tcp::socket::protocol_type protocol,
                  Carried carried);
    // Takes in a connection that another loop handed over; on this loop's thread.
    void adopt(int fd, boost::asio::ip::tcp::socket::protocol_type protocol, Carried carried);

    // A connection is live from its construction to its destruction.
    void add(std::uint64_t number, Connection& connection);
    void remove(std::uint64_t number);
    std::size_t connections() const { return live_.size(); }
    // Tells every live connection that the relay stops, and every one that comes later.
    void stopAll();
    bool stopping() const { return stopping_; }

private:
    const Settings& settings_;
    const std::size_t index_;
    Loops& loops_;
    Lobby lobby_;
    RoomService* rooms_ = &lobby_;
    std::unordered_map<std::uint64_t, Connection*> live_;
    bool stopping_ = false;
    // Last, so that it goes first: connections still pending in it tell the hub they go.
    boost::asio::io_context io_{1};
};

}  // namespace relay
