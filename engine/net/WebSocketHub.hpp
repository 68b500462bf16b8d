#pragma once

// Where sockets leave work for the main thread: their open and error news, handed over from
// whatever thread learnt it and run in the network phase, one piece at a time in the order it
// came. Also what a fast run waits on: news, or a message arriving.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class WebSocketHub {
public:
    using Work = std::function<void()>;

    // Any thread. `owner` tags the work so that it can be dropped with its socket.
    void handOver(const void* owner, Work work);
    // Any thread: a message came in.
    void stir();
    // Main thread: the owner's work that has not run yet never will (it closed or is gone).
    void drop(const void* owner);
    // Main thread: runs the work handed over before the call. Work may drop other work
    // (a handler that destroys another socket) or hand over more, which waits for next time.
    void run();
    bool pending() const;

    // Main thread: a socket starts or stops being live (connecting or open).
    void liveChanged(int by);
    bool live() const;
    void wait(double seconds);

private:
    struct Piece {
        std::uint64_t number;
        const void* owner;
        Work work;
    };
    mutable std::mutex mutex_;
    std::condition_variable stirred_;
    std::deque<Piece> work_;
    std::uint64_t handedOver_ = 0;
    // Written under the lock, read without it too: the main thread asks every frame, and
    // mostly nothing has come, so it need not take the lock to learn that.
    std::atomic<std::size_t> waiting_ = 0;  // work_.size()
    std::atomic<bool> newsSincePoll_ = false;
    std::atomic<int> live_ = 0;
};

}  // namespace engine
