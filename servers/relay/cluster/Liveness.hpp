#pragma once

// Which nodes are alive, from their heartbeats: a node not heard for a while is dead for
// good (a node that starts again has a new name, so it is never mistaken for the old one).
// Heard and swept on the relay's thread, asked from the matching thread as well.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace relay::cluster {

class Liveness {
public:
    using Clock = std::chrono::steady_clock;

    explicit Liveness(Clock::duration deadAfter, Clock::time_point now = Clock::now())
        : deadAfter_(deadAfter), started_(now) {}

    void heard(const std::string& node, Clock::time_point now = Clock::now());
    // A node this one depends on from now: if it is never heard it is dead after a while.
    void expect(const std::string& node, Clock::time_point now = Clock::now());
    // The nodes that fell silent since the last sweep.
    std::vector<std::string> sweep(Clock::time_point now = Clock::now());
    // Not dead; a node not heard yet counts as alive while this one is new and still
    // learning who is there.
    bool alive(const std::string& node, Clock::time_point now = Clock::now()) const;

private:
    mutable std::mutex mutex_;
    Clock::duration deadAfter_;
    Clock::time_point started_;
    std::unordered_map<std::string, Clock::time_point> lastHeard_;
    std::unordered_set<std::string> dead_;
};

}  // namespace relay::cluster
