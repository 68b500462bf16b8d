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
    std::atomic<long> seated{0};       // clients that know their seat
    std::atomic<long> outstanding{0};  // own messages sent whose echo has not come back
    std::atomic<long> failedClients{0};
};

}  // namespace load
