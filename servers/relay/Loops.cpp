#include "servers/relay/Loops.hpp"

#include <boost/asio/post.hpp>
#include <thread>

namespace relay {

namespace net = boost::asio;

Loops::Loops(const Settings& settings)
    : settings_(settings),
      count_(settings.threads == 0 ? 1 : settings.threads),
      admission_(settings.limits.maxConnections, settings.limits.maxPerAddress),
      directory_(count_) {
    hubs_.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) {
        hubs_.push_back(std::make_unique<Hub>(settings_, i, *this));
        busy_.emplace_back(net::make_work_guard(hubs_.back()->io()));
    }
}

Loops::~Loops() {
    // Every hub clears its rooms before any io_context goes, for a connection moving between
    // loops is held by the io_context it moves to.
    for (auto& hub : hubs_) hub->clearOwnRooms();
    busy_.clear();
    hubs_.clear();
}

void Loops::run() {
    std::vector<std::thread> threads;
    threads.reserve(count_ - 1);
    for (std::size_t i = 1; i < count_; ++i) {
        threads.emplace_back([hub = hubs_[i].get()] { hub->io().run(); });
    }
    hubs_[0]->io().run();
    stop();
    for (std::thread& t : threads) t.join();
}

void Loops::stopConnections() {
    for (auto& hub : hubs_) {
        net::post(hub->io(), [h = hub.get()] { h->stopAll(); });
    }
}

void Loops::stop() {
    for (auto& hub : hubs_) hub->io().stop();
}

}  // namespace relay
