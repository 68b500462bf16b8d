#pragma once

// Latencies in microseconds, counted in buckets: a run of millions of messages keeps a few
// kilobytes. Exact to 1 µs below 4 ms, then 64 buckets per doubling (within 1.6 %).

#include <array>
#include <cstdint>

namespace load {

class LatencyHistogram {
public:
    void add(std::uint64_t micros);
    void merge(const LatencyHistogram& other);
    std::uint64_t count() const { return count_; }
    // The latency that `share` (0 to 1) of the samples do not exceed, in milliseconds; 0
    // without samples.
    double percentileMs(double share) const;

private:
    static constexpr std::uint64_t kLinear = 4096;
    static constexpr std::uint64_t kSteps = 64;
    static constexpr std::uint64_t kDoublings = 24;

    static std::size_t bucketOf(std::uint64_t micros);
    static std::uint64_t lowestOf(std::size_t bucket);

    std::array<std::uint64_t, kLinear + kSteps * kDoublings> buckets_{};
    std::uint64_t count_ = 0;
};

}  // namespace load
