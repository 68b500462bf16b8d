/*
 * Gives each address a bucket of tokens and spends one per request served. Buckets refill when
 * their address next asks or the table is pruned, so no timer is needed.
 */
#include "servers/backend/RateLimiter.hpp"

#include <algorithm>

namespace backend {

// At least 1, because a request costs a whole token: at 0.5 per second a capacity of 0.5 could
// never pay for one.
RateLimiter::RateLimiter(double ratePerSecond, std::size_t maxAddresses)
    : rate_(ratePerSecond), capacity_(std::max(1.0, ratePerSecond)), maxAddresses_(maxAddresses) {
}

// A `now` earlier than `b.last`, possible when threads reach the lock out of order, counts as no
// time passed.
double RateLimiter::refilled(const Bucket& b, Clock::time_point now) const {
    double seconds = std::chrono::duration<double>(now - b.last).count();
    return std::min(capacity_, b.tokens + std::max(0.0, seconds) * rate_);
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
    std::erase_if(buckets_,
                  [&](const auto& entry) { return refilled(entry.second, now) >= capacity_; });
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (rate_ <= 0) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = buckets_.find(address);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxAddresses_) forgetFullBuckets(now);
        // Still full: every address is busy; the newcomer waits rather than the table grows.
        if (buckets_.size() >= maxAddresses_) return false;
        found = buckets_.emplace(address, Bucket{capacity_, now}).first;
    }
    Bucket& b = found->second;
    b.tokens = refilled(b, now);
    b.last = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace backend
