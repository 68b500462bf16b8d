#pragma once

// The texts the connection has received and the session has not yet handled. The client's
// receiving thread appends, the main thread takes; the lock is held for one of either only.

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
    }
    // The oldest text, taken out; null when there is none.
    std::optional<std::string> pop() {
        std::lock_guard lock(mutex_);
        if (texts_.empty()) return std::nullopt;
        std::string text = std::move(texts_.front());
        texts_.pop_front();
        return text;
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return texts_.empty();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        texts_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::string> texts_;
};

}  // namespace game
