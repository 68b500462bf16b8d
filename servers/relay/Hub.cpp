#include "servers/relay/Hub.hpp"

#include <vector>

#include "servers/relay/Connection.hpp"

namespace relay {

void Hub::add(std::uint64_t number, Connection& connection) {
    live_.emplace(number, &connection);
}

void Hub::remove(std::uint64_t number) {
    live_.erase(number);
}

void Hub::stopAll() {
    // Stopping starts each close and returns; the list changes only as connections end.
    std::vector<Connection*> all;
    all.reserve(live_.size());
    for (const auto& [number, connection] : live_) all.push_back(connection);
    for (Connection* c : all) c->stop();
}

}  // namespace relay
