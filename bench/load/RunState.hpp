#pragma once

// What every client thread shares with the main thread while a run goes on.

#include <atomic>

#include "Options.hpp"

namespace load {

enum class Phase { Setup, Traffic, Drain, Closing };

struct RunState {
    explicit RunState(const Options& o) : options(o) {}
    const Options& options;
    std::atomic<Phase> phase{Phase::Setup};
    std::atomic<long> seated{0};  // clients that know their seat
    // Copies of the messages sent that a member of the room has yet to receive: the traffic
    // is over when this is 0, for the sender's own echo may come before the others' copies.
    std::atomic<long> undelivered{0};
    std::atomic<long> failedClients{0};
};

}  // namespace load
