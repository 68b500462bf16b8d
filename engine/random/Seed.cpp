/*
 * Turns text into a 64-bit seed by trimming spaces at both ends, insisting on digits, then
 * converting; a text that fails any step gives nullopt.
 */
#include "engine/random/Seed.hpp"

#include <charconv>
#include <limits>

namespace engine {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (!isDigit(c)) return std::nullopt;  // no sign, point, exponent or base prefix
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // Only a number too large can fail here, since the text is known to be all digits:
    // 18446744073709551616, one past the largest seed, gives an error rather than wrapping to 0.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

std::string seedForm() {
    return "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
           ", written in decimal";
}

}  // namespace engine
