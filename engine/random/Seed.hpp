#pragma once

// Seeds written as text, as they come from the command line, the settings file or the
// environment. A seed names one match, so a text that is not plainly one seed is refused rather
// than read as some other number: "-1" would wrap round to the largest seed, "12abc" would be
// 12, "1e3" and "4.7" would be cut down.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The seed a text names: decimal digits only (leading zeros allowed), from 0 to 2^64 - 1, with
// nothing else but spaces around them. nullopt for anything else.
std::optional<std::uint64_t> parseSeed(std::string_view text);

// What parseSeed takes, for messages: "a whole number from 0 to 18446744073709551615, ...".
std::string seedForm();

}  // namespace engine
