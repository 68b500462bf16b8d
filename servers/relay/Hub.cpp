#include "servers/relay/Hub.hpp"

#include <unistd.h>

#include <boost/asio/post.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "servers/relay/Connection.hpp"
#include "servers/relay/Log.hpp"
#include "servers/relay/Loops.hpp"

namespace relay {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// A socket on its way between loops; closed if it never arrives (the relay stopped).
struct InFlight {
    int fd = -1;
    explicit InFlight(int f) : fd(f) {}
    InFlight(InFlight&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    InFlight(const InFlight&) = delete;
    ~InFlight() {
        if (fd >= 0) ::close(fd);
    }
    int take() { return std::exchange(fd, -1); }
};

}  // namespace

Hub::Hub(const Settings& settings, std::size_t index, Loops& loops)
    : settings_(settings),
      index_(index),
      loops_(loops),
      lobby_([&loops] { return loops.nextRoomNumber(); },
             [this](const std::string& friendCode) {
                 loops_.directory().release(friendCode, index_);
             }) {
}

Hub::~Hub() {
    // Rooms hold their connections, whose sockets need the io_context to go.
    lobby_.clear();
}

std::size_t Hub::claim(const std::string& friendCode) {
    // A cluster lobby finds the room itself, on this loop; the directory would hold its
    // codes for ever, for no room of this loop's lobby ever releases them.
    if (rooms_ != &lobby_) return index_;
    return loops_.directory().claim(friendCode);
}

void Hub::handOver(std::size_t target, int fd, tcp::socket::protocol_type protocol,
                   Carried carried) {
    Hub& to = loops_.hub(target);
    net::post(to.io(), [&to, socket = InFlight(fd), protocol, c = std::move(carried)]() mutable {
        to.adopt(socket.take(), protocol, std::move(c));
    });
}

void Hub::adopt(int fd, tcp::socket::protocol_type protocol, Carried carried) {
    boost::system::error_code ec;
    tcp::socket socket(io_);
    socket.assign(protocol, fd, ec);
    if (ec) {
        ::close(fd);
        logWarning("connection %llu was lost moving to its room's loop (%s)",
                   static_cast<unsigned long long>(carried.number), ec.message().c_str());
        return;
    }
    online::CreateRequest create = std::move(carried.create);
    std::make_shared<Connection>(std::move(socket), *this, std::move(carried))->resume(create);
}

void Hub::add(std::uint64_t number, Connection& connection) {
    live_.emplace(number, &connection);
}

void Hub::remove(std::uint64_t number) {
    live_.erase(number);
}

void Hub::stopAll() {
    stopping_ = true;
    // Stopping starts each close and returns; the list changes only as connections end.
    std::vector<Connection*> all;
    all.reserve(live_.size());
    for (const auto& [number, connection] : live_) all.push_back(connection);
    for (Connection* c : all) c->stop();
}

}  // namespace relay
