#pragma once

// The relay's event loops, one thread each (--threads, one per core by default).
//
// Design: a room and all its clients live on one loop, so the messages of a room are read,
// ordered and queued by one thread, without a lock on the way. The one listening socket sits
// on loop 0 and hands each accepted connection to the loops in turn; the WebSocket opens
// there. Its "create" then says where it belongs: the loop that holds the open room of its
// friend code, or, when the code has no open room, the next loop in turn, where it opens one
// (RoomDirectory); so the rooms of the empty code, which nearly every game uses, spread
// evenly. A connection whose room is elsewhere moves: the native socket is released from one
// io_context and adopted by the other, with the bytes already read past the create. What spans the
// loops is touched only at an accept, a create, a room closing to newcomers and a connection's end:
// the connection limits (Admission, an atomic and a mutex) and the directory (a mutex). With one
// loop nothing moves and the relay works as a single-threaded one.

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "servers/relay/Admission.hpp"
#include "servers/relay/Hub.hpp"
#include "servers/relay/RoomDirectory.hpp"
#include "servers/relay/Settings.hpp"

namespace relay {

class Loops {
public:
    explicit Loops(const Settings& settings);
    ~Loops();
    Loops(const Loops&) = delete;
    Loops& operator=(const Loops&) = delete;

    std::size_t size() const { return count_; }
    Hub& hub(std::size_t index) { return *hubs_[index]; }
    Admission& admission() { return admission_; }
    RoomDirectory& directory() { return directory_; }
    std::uint64_t nextNumber() { return nextNumber_.fetch_add(1, std::memory_order_relaxed); }
    std::uint64_t nextRoomNumber() { return nextRoom_.fetch_add(1, std::memory_order_relaxed); }
    // The loop that takes the next accepted connection.
    std::size_t nextLoop() { return next_++ % count_; }

    // Runs loop 0 on the calling thread and the others on threads of their own, until
    // stop(); then joins them.
    void run();
    // Tells every loop's connections that the relay stops (each on its own thread).
    void stopConnections();
    // Ends every loop's run at once.
    void stop();

private:
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    const Settings settings_;
    const std::size_t count_;
    Admission admission_;
    RoomDirectory directory_;
    std::atomic<std::uint64_t> nextNumber_{1};
    std::atomic<std::uint64_t> nextRoom_{1};
    std::size_t next_ = 0;  // only the accepting loop uses it
    std::vector<std::unique_ptr<Hub>> hubs_;
    std::vector<std::optional<WorkGuard>> busy_;  // keeps a loop without connections running
};

}  // namespace relay
