#pragma once

// The texts the connection has received and the session has not yet handled. The client's
// receiving thread appends, the main thread takes; the lock is held for one of either only.
// The main thread looks every frame and mostly finds nothing: the count tells it so without
// the lock.

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace game {

class MessageQueue {
public:
    void push(std::string text) {
        std::lock_guard lock(mutex_);
        texts_.push_back(std::move(text));
        count_ = texts_.size();
    }
    // The oldest text, taken out; null when there is none.
    std::optional<std::string> pop() {
        if (count_ == 0) return std::nullopt;
        std::lock_guard lock(mutex_);
        if (texts_.empty()) return std::nullopt;
        std::string text = std::move(texts_.front());
        texts_.pop_front();
        count_ = texts_.size();
        return text;
    }
    bool empty() const { return count_ == 0; }
    void clear() {
        std::lock_guard lock(mutex_);
        texts_.clear();
        count_ = 0;
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::string> texts_;
    std::atomic<std::size_t> count_ = 0;  // texts_.size(), written under the lock
};

}  // namespace game
