/*
 * Keeps the last heard time of each live node until a sweep finds it too old, then moves the name
 * to the dead set, which nothing here empties.
 */
#include "servers/relay/cluster/Liveness.hpp"

namespace relay::cluster {

void Liveness::heard(const std::string& node, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // A late heartbeat must not bring back a node whose loss a sweep has already reported.
    if (dead_.count(node)) return;
    lastHeard_[node] = now;
}

void Liveness::expect(const std::string& node, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (dead_.count(node)) return;
    // An existing time stays as it is, so expecting a node again does not put off its death.
    lastHeard_.try_emplace(node, now);
}

std::vector<std::string> Liveness::sweep(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> silent;
    for (auto it = lastHeard_.begin(); it != lastHeard_.end();) {
        if (now - it->second <= deadAfter_) {
            ++it;
            continue;
        }
        silent.push_back(it->first);
        dead_.insert(it->first);
        it = lastHeard_.erase(it);
    }
    return silent;
}

bool Liveness::alive(const std::string& node, Clock::time_point now) const {
    std::lock_guard lock(mutex_);
    if (dead_.count(node)) return false;
    if (lastHeard_.count(node)) return true;
    return now - started_ < deadAfter_;
}

}  // namespace relay::cluster
