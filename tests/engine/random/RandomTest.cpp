/*
 * Checks that seeded random draws repeat exactly, stay in range and spread evenly. Exact tests
 * compare whole sequences or recorded values, while statistical ones use fixed seeds and wide
 * tolerances, so a correct generator gives the same verdict on each run. Raw bits, whole-number
 * ranges and the float mapping are tested apart, which helps show the layer where a failure
 * begins.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/random/Random.hpp"

using engine::mapToFloatRange;
using engine::Random;

namespace {
// A mix of every kind of draw, so that a change in how any of them consumes raw bits shows.
std::vector<double> mixedDraws(Random& random, int count) {
    // Doubles hold 32-bit integers and floats exactly, so comparing two of these vectors loses
    // nothing. Each round adds four values in a fixed order, so 500 rounds give 2000.
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.nextU32());
        out.push_back(random.range(-50, 50));
        out.push_back(random.rangeHalfOpen(0, 7));
        out.push_back(random.rangeFloat(-1.f, 1.f));
    }
    return out;
}
}  // namespace

TEST(RandomTest, OneSeedGivesOneSequence) {
    Random first(1234), second(1234), other(1235);
    const auto draws = mixedDraws(first, 500);
    EXPECT_EQ(draws, mixedDraws(second, 500));
    EXPECT_NE(draws, mixedDraws(other, 500));
}

TEST(RandomTest, ReseedStartsTheSequenceAgain) {
    Random random(99);
    const auto draws = mixedDraws(random, 200);
    mixedDraws(random, 37);  // wander off
    random.reseed(99);
    EXPECT_EQ(draws, mixedDraws(random, 200));

    // Reseeding a used generator must equal building a new one, with nothing left over from the
    // earlier draws.
    Random fresh(5);
    random.reseed(5);
    EXPECT_EQ(mixedDraws(fresh, 50), mixedDraws(random, 50));
}

TEST(RandomTest, RawBitsAreTheStandardizedEngine) {
    // The C++ standard fixes the 10000th output of std::mt19937_64 seeded with 5489 (its
    // default seed); the same bits on every platform depend on it.
    Random random(5489);
    // Starting at 1 discards 9999 draws, so the next one is the 10000th. This holds only while
    // nextU32 takes one 64-bit output per call and returns its upper half.
    for (int i = 1; i < 10000; ++i) random.nextU32();
    EXPECT_EQ(random.nextU32(), static_cast<std::uint32_t>(9981545732273789042ull >> 32));
}

TEST(RandomTest, DrawsForAGivenSeedNeverChange) {
    // Recorded once. Saved games and replays rely on these; a change here breaks them.
    Random random(7);
    std::array<int, 12> dice{};
    // Pins the way range turns raw bits into a number, which the raw-bits test can't see.
    for (int& die : dice) die = random.range(1, 6);
    EXPECT_EQ(dice, (std::array<int, 12>{5, 6, 1, 6, 1, 1, 5, 6, 2, 5, 5, 4}));
}

// a and b are passed to range as they stand, while lowest and highest are the bounds expected
// back, so a swapped pair can be described.
struct InclusiveCase {
    int a, b, lowest, highest;
};

TEST(RandomTest, RangeStaysInsideAndReachesBothEnds) {
    const InclusiveCase cases[] = {
        {1, 6, 1, 6},
        {0, 1, 0, 1},
        {-3, 3, -3, 3},
        {5, 5, 5, 5},
        {6, 1, 1, 6},  // swapped
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2},
        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX},
    };
    Random random(2024);
    for (const auto& c : cases) {
        std::set<int> seen;
        // The widest case has seven values, so 2000 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.a, c.b);
            ASSERT_GE(v, c.lowest) << "range(" << c.a << ", " << c.b << ")";
            ASSERT_LE(v, c.highest) << "range(" << c.a << ", " << c.b << ")";
            seen.insert(v);
        }
        // The subtraction is done in int, so a case must span no more than INT_MAX. For -3 to 3 it
        // gives 6, plus 1 for the seven values.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest) + 1)
            << "range(" << c.a << ", " << c.b << ") missed a value";
    }
}

// This range has 2^32 values, a count that doesn't fit in 32 bits.
TEST(RandomTest, RangeOverEveryIntDoesNotOverflow) {
    Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = random.range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, HalfOpenRangeExcludesTheTop) {
    Random random(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(random.rangeHalfOpen(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    // An empty or reversed range returns its first argument, unlike range, which accepts swapped
    // bounds.
    EXPECT_EQ(random.rangeHalfOpen(5, 5), 5);
    EXPECT_EQ(random.rangeHalfOpen(7, 2), 7);
    EXPECT_EQ(random.rangeHalfOpen(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(RandomTest, SmallRangeIsRoughlyUniform) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        Random random(seed);
        constexpr int kDraws = 100000, kValues = 10;
        std::array<int, kValues> counts{};
        // The draw is used directly as an index, so range(0, 9) must match the ten counters.
        for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.range(0, 9))];
        // Each value is expected 10000 times. A count of 10100 would add 100 * 100 / 10000 = 1 to
        // the sum.
        const double expected = double{kDraws} / kValues;
        double chiSquare = 0;
        for (int n : counts) chiSquare += (n - expected) * (n - expected) / expected;
        // 9 degrees of freedom: 33.7 is the 0.01% tail, so 40 only trips on a real skew.
        EXPECT_LT(chiSquare, 40.0) << "seed " << seed;
    }
}

TEST(RandomTest, LargeRangeHasNoModuloBias) {
    // Over a span of 3 * 2^30, raw % span would land in the first third half of the time.
    Random random(8);
    constexpr int kDraws = 30000;
    // The range has three blocks of 2^30 values, and this is where the second begins. Of the four
    // such blocks in 32 raw bits, a plain remainder would fold the fourth onto the first.
    const int firstThirdEnd = INT_MIN + (1 << 30);
    int inFirstThird = 0;
    for (int i = 0; i < kDraws; ++i)
        inFirstThird += random.range(INT_MIN, 1073741823) < firstThirdEnd;
    // Chance moves this share by about 0.003, so 0.02 leaves ample room yet still catches the
    // biased result of 0.5.
    EXPECT_NEAR(static_cast<double>(inFirstThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatMappingHitsBothEndsExactly) {
    const std::pair<float, float> ranges[] = {{0.f, 1.f},  {-2.5f, 7.25f}, {0.1f, 1e8f},
                                              {5.f, -5.f}, {3.f, 3.f},     {-1e-7f, 1e-7f}};
    // Bounds are not put in order here: for 5 to -5, raw 0 gives 5 and the largest raw value gives
    // -5.
    for (auto [a, b] : ranges) {
        EXPECT_EQ(mapToFloatRange(0, a, b), a) << a << ".." << b;
        EXPECT_EQ(mapToFloatRange(0xFFFFFFFFu, a, b), b) << a << ".." << b;
    }
}

TEST(RandomTest, FloatMappingRisesStepByStepInsideTheRange) {
    const float a = -2.5f, b = 7.25f;
    float previous = a;
    // The counter is 64 bits wide because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end.
    for (std::uint64_t raw = 0; raw <= 0xFFFFFFFFu; raw += 0x00FFFF01u) {
        const float v = mapToFloatRange(static_cast<std::uint32_t>(raw), a, b);
        ASSERT_GE(v, previous) << "raw " << raw;
        ASSERT_LE(v, b);
        previous = v;
    }
    // Half of the raw range lands on the midpoint, here 2.375.
    EXPECT_NEAR(mapToFloatRange(0x80000000u, a, b), (a + b) / 2, 1e-5);
}

TEST(RandomTest, RangeFloatStaysInsideWithTheMeanInTheMiddle) {
    Random random(21);
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.rangeFloat(2.f, 4.f);
        ASSERT_GE(v, 2.f);
        ASSERT_LE(v, 4.f);
        sum += v;
    }
    EXPECT_NEAR(sum / kDraws, 3.0, 0.02);
}
