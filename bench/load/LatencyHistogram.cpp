/*
 * Counts latencies in buckets that are one microsecond wide for small values and grow with the
 * value above that, so memory stays fixed while the relative error stays small. Percentiles are
 * read back as the lower edge of a bucket.
 */
#include "LatencyHistogram.hpp"

#include <bit>
#include <cmath>

namespace load {

std::size_t LatencyHistogram::bucketOf(std::uint64_t micros) {
    if (micros < kLinear) return static_cast<std::size_t>(micros);
    // 4096 is 2^12: doubling d holds [2^(12+d), 2^(13+d)), in steps of 2^(6+d).
    std::uint64_t doubling = static_cast<std::uint64_t>(std::bit_width(micros)) - 13;
    // Values beyond the last doubling share the final bucket.
    if (doubling >= kDoublings) return kLinear + kSteps * kDoublings - 1;
    // For 10000: doubling 1, 10000 >> 7 = 78, step 14; lowestOf() turns that back into 78 << 7 =
    // 9984.
    std::uint64_t step = (micros >> (doubling + 6)) - kSteps;
    return static_cast<std::size_t>(kLinear + doubling * kSteps + step);
}

std::uint64_t LatencyHistogram::lowestOf(std::size_t bucket) {
    if (bucket < kLinear) return bucket;
    std::uint64_t doubling = (bucket - kLinear) / kSteps;
    std::uint64_t step = (bucket - kLinear) % kSteps;
    return (kSteps + step) << (doubling + 6);
}

void LatencyHistogram::add(std::uint64_t micros) {
    ++buckets_[bucketOf(micros)];
    ++count_;
}

void LatencyHistogram::merge(const LatencyHistogram& other) {
    for (std::size_t i = 0; i < buckets_.size(); ++i) buckets_[i] += other.buckets_[i];
    count_ += other.count_;
}

double LatencyHistogram::percentileMs(double share) const {
    if (count_ == 0) return 0;
    // Rounded up: half of 5 samples means the third smallest. A share of 0 gives the smallest.
    auto rank = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(count_)));
    if (rank == 0) rank = 1;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        if (seen >= rank) return static_cast<double>(lowestOf(i)) / 1000.0;
    }
    return static_cast<double>(lowestOf(buckets_.size() - 1)) / 1000.0;
}

}  // namespace load
