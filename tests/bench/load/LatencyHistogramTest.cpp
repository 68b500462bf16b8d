/*
 * Checks the percentiles a latency histogram reports, in milliseconds, for samples added in
 * microseconds: exact for small ones, within a relative error for long ones, and kept through a
 * merge.
 */
#include "LatencyHistogram.hpp"

#include <gtest/gtest.h>

namespace load {
namespace {

TEST(LatencyHistogram, PercentilesOfEvenlySpreadSamples) {
    LatencyHistogram h;
    // An empty histogram reports 0.
    EXPECT_EQ(h.percentileMs(0.99), 0);
    for (std::uint64_t us = 1; us <= 1000; ++us) h.add(us);
    EXPECT_EQ(h.count(), 1000u);
    // Of the samples 1 to 1000, the 500th is 500 us, so the median is 0.5 ms.
    EXPECT_DOUBLE_EQ(h.percentileMs(0.5), 0.5);
    EXPECT_DOUBLE_EQ(h.percentileMs(0.99), 0.99);
    EXPECT_DOUBLE_EQ(h.percentileMs(0.999), 0.999);
    EXPECT_DOUBLE_EQ(h.percentileMs(1.0), 1.0);
}

TEST(LatencyHistogram, LongLatenciesWithinTheirBucket) {
    for (std::uint64_t us : {4095ull, 4096ull, 5000ull, 123456ull, 9876543ull}) {
        LatencyHistogram h;
        h.add(us);
        const double ms = static_cast<double>(us) / 1000;
        EXPECT_LE(h.percentileMs(0.5), ms) << us;
        // A reported value may fall short by at most 1/64: 5000 us may read as 4.921875 to 5 ms.
        EXPECT_GE(h.percentileMs(0.5), ms * (1 - 1.0 / 64)) << us;
    }
    LatencyHistogram a, b;
    a.add(100);
    b.add(200000);
    a.merge(b);
    EXPECT_EQ(a.count(), 2u);
    // The largest sample, 200 ms, came from `b`; 190 leaves room for its bucket's rounding.
    EXPECT_GT(a.percentileMs(1.0), 190);
}

}  // namespace
}  // namespace load
