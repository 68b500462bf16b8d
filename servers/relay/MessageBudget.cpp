/*
 * Refills the bucket from the time passed since the previous call, so it needs no timer.
 */
#include "servers/relay/MessageBudget.hpp"

#include <algorithm>

namespace relay {

MessageBudget::MessageBudget(double ratePerSecond, Clock::time_point now)
    : rate_(ratePerSecond),
      capacity_(std::max(1.0, ratePerSecond)),
      tokens_(capacity_),
      last_(now) {
}

bool MessageBudget::take(Clock::time_point now) {
    if (rate_ <= 0) return true;
    double seconds = std::chrono::duration<double>(now - last_).count();
    tokens_ = std::min(capacity_, tokens_ + std::max(0.0, seconds) * rate_);
    last_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

}  // namespace relay
