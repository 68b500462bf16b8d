#include "engine/net/WebSocketHub.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

void WebSocketHub::handOver(const void* owner, Work work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back({handedOver_++, owner, std::move(work)});
        waiting_ = work_.size();
        newsSincePoll_ = true;
    }
    stirred_.notify_all();
}

void WebSocketHub::stir() {
    {
        std::lock_guard lock(mutex_);
        newsSincePoll_ = true;
    }
    stirred_.notify_all();
}

void WebSocketHub::drop(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(work_, [owner](const Piece& p) { return p.owner == owner; });
    waiting_ = work_.size();
}

void WebSocketHub::run() {
    // Nothing handed over and no message since the last run: nothing to do, nothing to reset.
    if (waiting_ == 0 && !newsSincePoll_) return;
    std::uint64_t end = 0;
    {
        std::lock_guard lock(mutex_);
        end = handedOver_;
        newsSincePoll_ = false;
    }
    for (;;) {
        Work work;
        {
            // One piece at a time: the work before may have dropped the rest of its kind.
            std::lock_guard lock(mutex_);
            if (work_.empty() || work_.front().number >= end) return;
            work = std::move(work_.front().work);
            work_.pop_front();
            waiting_ = work_.size();
        }
        work();
    }
}

bool WebSocketHub::pending() const {
    return waiting_ != 0;
}

void WebSocketHub::liveChanged(int by) {
    std::lock_guard lock(mutex_);  // wait() reads it under the lock
    live_ += by;
}

bool WebSocketHub::live() const {
    return live_ > 0;
}

void WebSocketHub::wait(double seconds) {
    std::unique_lock lock(mutex_);
    if (live_ <= 0 || !work_.empty()) return;
    stirred_.wait_for(lock, std::chrono::duration<double>(seconds),
                      [this] { return newsSincePoll_.load(); });
}

}  // namespace engine
