#include "engine/net/WebSocketHub.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

void WebSocketHub::handOver(const void* owner, Work work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back({handedOver_++, owner, std::move(work)});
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
}

void WebSocketHub::run() {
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
        }
        work();
    }
}

bool WebSocketHub::pending() const {
    std::lock_guard lock(mutex_);
    return !work_.empty();
}

void WebSocketHub::liveChanged(int by) {
    std::lock_guard lock(mutex_);
    live_ += by;
}

bool WebSocketHub::live() const {
    std::lock_guard lock(mutex_);
    return live_ > 0;
}

void WebSocketHub::wait(double seconds) {
    std::unique_lock lock(mutex_);
    if (live_ <= 0 || !work_.empty()) return;
    stirred_.wait_for(lock, std::chrono::duration<double>(seconds),
                      [this] { return newsSincePoll_; });
}

}  // namespace engine
