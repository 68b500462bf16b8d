#pragma once

// A seedable random source. A seed gives the same draws on every platform and standard library:
// the raw bits come from std::mt19937_64, whose output the C++ standard fixes, and the mapping
// onto ranges is done here rather than by std::uniform_*_distribution, whose algorithms differ
// between libraries.

#include <cstdint>
#include <random>

namespace engine {

// Maps a raw 32-bit draw onto [a, b] with both ends reachable: raw 0 gives exactly a and raw
// 0xFFFFFFFF gives exactly b. Only the top 24 bits count, so every result is one of 2^24
// evenly spaced steps. a > b is fine; the result then lies in [b, a].
float mapToFloatRange(std::uint32_t raw, float a, float b);

class Random {
public:
    explicit Random(std::uint64_t seed = 0);
    void reseed(std::uint64_t seed);

    std::uint32_t nextU32();
    // A whole number from a to b, both included, every value equally likely. When a > b the
    // two are swapped, so range(6, 1) is a die roll like range(1, 6).
    int range(int a, int b);
    // A whole number in [a, b). An empty range (a >= b) returns a.
    int rangeHalfOpen(int a, int b);
    // A fractional number from a to b, both ends included (see mapToFloatRange).
    float rangeFloat(float a, float b);

private:
    // Uniform in [0, span) by Lemire's multiply-and-reject; span must not be 0.
    std::uint32_t below(std::uint32_t span);

    std::mt19937_64 bits_;
};

}  // namespace engine
