#pragma once

// What the handlers of one socket heard, and where: opens and errors in the test's frame log
// (they come on the main thread), messages in a queue behind a lock, as a session keeps them.

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/net/WebSocket.hpp"

namespace nettest {

struct Heard {
    int opens = 0;
    bool aliveInOpen = false;
    std::vector<std::string> errors;
    std::set<std::thread::id> mainThreadWorkOn;

    std::vector<std::string> messages() const {
        std::lock_guard lock(mutex);
        return received;
    }
    std::size_t messageCount() const {
        std::lock_guard lock(mutex);
        return received.size();
    }
    std::set<std::thread::id> messageThreads() const {
        std::lock_guard lock(mutex);
        return receivedOn;
    }

    mutable std::mutex mutex;
    std::vector<std::string> received;
    std::set<std::thread::id> receivedOn;
};

// Sets the three handlers of `ws` to note into `heard` and, for open and error, into `log`
// with the frame they ran in.
inline void listen(engine::WebSocket& ws, engine::Engine& engine, Heard& heard,
                   std::vector<std::string>& log) {
    ws.onOpen([&ws, &engine, &heard, &log] {
        ++heard.opens;
        heard.aliveInOpen = ws.isAlive();
        heard.mainThreadWorkOn.insert(std::this_thread::get_id());
        log.push_back("open " + std::to_string(engine.time().frameCount()));
    });
    ws.onError([&engine, &heard, &log](const std::string& error) {
        heard.errors.push_back(error);
        heard.mainThreadWorkOn.insert(std::this_thread::get_id());
        log.push_back("error " + std::to_string(engine.time().frameCount()));
    });
    ws.onMessage([&heard](const std::string& text) {
        std::lock_guard lock(heard.mutex);
        heard.received.push_back(text);
        heard.receivedOn.insert(std::this_thread::get_id());
    });
}

// Notes every frame's update in the log, so that it shows in which phase a handler ran.
class FrameNotes : public engine::Component {
public:
    explicit FrameNotes(std::vector<std::string>& log) : log_(log) {}
    void update(float) override {
        log_.push_back("update " + std::to_string(engine().time().frameCount()));
    }

private:
    std::vector<std::string>& log_;
};

// Whether `entry` is in the log and the next entry is the update of the same frame.
inline ::testing::AssertionResult beforeTheUpdatesOfItsFrame(const std::vector<std::string>& log,
                                                             const std::string& what) {
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i].rfind(what + " ", 0) != 0) continue;
        const std::string frame = log[i].substr(what.size() + 1);
        if (log[i + 1] == "update " + frame) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << log[i] << " is followed by " << log[i + 1];
    }
    return ::testing::AssertionFailure() << "no " << what << " followed by an update";
}

}  // namespace nettest
