#pragma once

// What one client thread counted; the main thread adds them up when the threads are done.

#include "LatencyHistogram.hpp"

namespace load {

struct WorkerStats {
    long delivered = 0;  // messages received while the traffic ran
    long sent = 0;       // messages sent while the traffic ran
    long errors = 0;     // unreadable messages
    LatencyHistogram latency;

    void add(const WorkerStats& o) {
        delivered += o.delivered;
        sent += o.sent;
        errors += o.errors;
        latency.merge(o.latency);
    }
};

}  // namespace load
