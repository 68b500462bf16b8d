#pragma once

// A token bucket per client address: each address may send `ratePerSecond` requests per
// second on average and as many at once. Addresses that have been quiet long enough to
// have a full bucket are forgotten when the table grows large, so its size stays bounded.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 or less lets every request through.
    explicit RateLimiter(double ratePerSecond, std::size_t maxAddresses = 10000);

    // Whether a request from `address` at `now` may be served (takes one token if so).
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };

    double refilled(const Bucket& b, Clock::time_point now) const;
    void forgetFullBuckets(Clock::time_point now);

    double rate_;
    double capacity_;
    std::size_t maxAddresses_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace backend
