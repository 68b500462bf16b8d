#pragma once

// A token bucket for one connection: `ratePerSecond` messages per second on average and as
// many at once, so that a turn's quick throw and choice pass but a flood does not. Only the
// connection's own thread touches it.

#include <chrono>

namespace relay {

class MessageBudget {
public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 or less lets every message through.
    explicit MessageBudget(double ratePerSecond, Clock::time_point now = Clock::now());

    // Whether one more message at `now` is within the budget (takes one token if so).
    bool take(Clock::time_point now = Clock::now());

private:
    double rate_;
    double capacity_;
    double tokens_;
    Clock::time_point last_;
};

}  // namespace relay
