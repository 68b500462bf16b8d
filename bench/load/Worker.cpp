/*
 * Runs a group of rooms on one thread with its own io_context. Calls from the main thread are
 * posted to that context, so clients, rooms and counters are touched by one thread and need no
 * lock. Rooms are added before start(), and results are read after finish() has joined the thread.
 */
#include "Worker.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

namespace load {

void Worker::addRoom(int index, const std::string& friendCode) {
    rooms_.push_back(std::make_unique<Room>(friendCode));
    for (int seat = 0; seat < Room::kSeats; ++seat) {
        clients_.push_back(std::make_shared<Client>(io_, index * Room::kSeats + seat,
                                                    *rooms_.back(), run_, stats_));
    }
}

void Worker::start(const boost::asio::ip::tcp::endpoint& server) {
    server_ = server;
    boost::asio::post(io_, [this] { connectMore(); });
    thread_ = std::thread([this] {
        // Without the guard run() would return whenever no operation is pending, and later posts
        // would go unserved.
        auto guard = boost::asio::make_work_guard(io_);
        io_.run();
    });
}

void Worker::connectMore() {
    while (connecting_ < kConnectingAtOnce && nextToConnect_ < clients_.size()) {
        ++connecting_;
        // Each completed attempt frees its slot and refills it, so at most kConnectingAtOnce are
        // pending.
        clients_[nextToConnect_++]->connect(server_, [this] {
            --connecting_;
            connectMore();
        });
    }
}

template <typename Action>
void Worker::post(Action action) {
    boost::asio::post(io_, std::move(action));
}

void Worker::begin() {
    post([this] {
        std::mt19937 random(static_cast<unsigned>(clients_.size()));
        for (auto& c : clients_) c->begin(random);
    });
}

void Worker::stopSending() {
    post([this] {
        for (auto& c : clients_) c->stopSending();
    });
}

void Worker::finish() {
    post([this] {
        for (auto& c : clients_) c->close();
        // stop() makes run() return despite the guard, which lets the join below end.
        io_.stop();
    });
    if (thread_.joinable()) thread_.join();
}

Violations Worker::violations() const {
    Violations v;
    for (const auto& room : rooms_) v += room->check.finish(room->sent);
    return v;
}

}  // namespace load
