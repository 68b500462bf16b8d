#include "engine/random/Random.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr std::uint32_t kFloatSteps = 0xFFFFFF;  // 24 bits: every step is exact in a float
}

float mapToFloatRange(std::uint32_t raw, float a, float b) {
    const double t = static_cast<double>(raw >> 8) / static_cast<double>(kFloatSteps);
    // Weighting both ends (rather than a + (b - a) * t) lands exactly on a at t = 0 and on b
    // at t = 1. Separate statements keep the compiler from fusing into an FMA, which would
    // change the last bit on some platforms.
    const double fromA = static_cast<double>(a) * (1.0 - t);
    const double fromB = static_cast<double>(b) * t;
    const float mixed = static_cast<float>(fromA + fromB);
    return std::clamp(mixed, std::min(a, b), std::max(a, b));
}

Random::Random(std::uint64_t seed) : bits_(seed) {
}

void Random::reseed(std::uint64_t seed) {
    bits_.seed(seed);
}

std::uint32_t Random::nextU32() {
    return static_cast<std::uint32_t>(bits_() >> 32);
}

std::uint32_t Random::below(std::uint32_t span) {
    std::uint64_t product = std::uint64_t{nextU32()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // 2^32 mod span: that many low parts would make some results one draw more likely.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{nextU32()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    const std::int64_t lowest = a;
    const auto span = static_cast<std::uint64_t>(std::int64_t{b} - lowest) + 1;
    const std::uint32_t offset =
        span > 0xFFFFFFFFu ? nextU32() : below(static_cast<std::uint32_t>(span));
    return static_cast<int>(lowest + offset);
}

int Random::rangeHalfOpen(int a, int b) {
    return a >= b ? a : range(a, b - 1);
}

float Random::rangeFloat(float a, float b) {
    return mapToFloatRange(nextU32(), a, b);
}

}  // namespace engine
