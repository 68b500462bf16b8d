#pragma once

// One client thread: its rooms (all four clients of a room on one thread) and their clients.
// It opens a few connections at a time, so that ten thousand do not overrun the server's
// listen queue at once.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "Client.hpp"
#include "Room.hpp"
#include "RunState.hpp"
#include "WorkerStats.hpp"

namespace load {

class Worker {
public:
    explicit Worker(RunState& run) : run_(run) {}

    // Adds room `index` and its four clients (numbered from `index * 4`).
    void addRoom(int index, const std::string& friendCode);
    void start(const boost::asio::ip::tcp::endpoint& server);
    // Runs `action` on this worker's thread.
    template <typename Action>
    void post(Action action);
    void begin();
    void stopSending();
    // Closes every connection and ends the thread.
    void finish();

    const WorkerStats& stats() const { return stats_; }
    Violations violations() const;

private:
    void connectMore();

    static constexpr int kConnectingAtOnce = 64;

    RunState& run_;
    boost::asio::io_context io_{1};
    WorkerStats stats_;
    std::vector<std::unique_ptr<Room>> rooms_;
    std::vector<std::shared_ptr<Client>> clients_;
    std::size_t nextToConnect_ = 0;
    int connecting_ = 0;
    boost::asio::ip::tcp::endpoint server_;
    std::thread thread_;
};

}  // namespace load
