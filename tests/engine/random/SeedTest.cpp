/*
 * Checks which texts parseSeed accepts as a 64-bit seed and which it turns down, using one table
 * of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/random/Seed.hpp"

using engine::parseSeed;

namespace {
struct SeedCase {
    const char* text;
    // Holds nullopt when the text must be rejected. The largest 64-bit value is a valid seed, so
    // no number could stand for failure.
    std::optional<std::uint64_t> seed;
};
}  // namespace

TEST(SeedTest, OnlyPlainDecimalWholeNumbersInRangeAreSeeds) {
    // Leading zeros and surrounding blanks are accepted, but a blank between digits is not.
    const SeedCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {" 12\t", 12},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},  // one past the largest
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},  // would wrap round to the largest
        {"-0", std::nullopt},
        {"+5", std::nullopt},
        {"12abc", std::nullopt},  // would be cut to 12
        {"1e3", std::nullopt},
        {"4.7", std::nullopt},
        {"4.", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const SeedCase& c : cases) EXPECT_EQ(parseSeed(c.text), c.seed) << '"' << c.text << '"';
}
