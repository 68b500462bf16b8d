#pragma once

// The daily wheel's clock: when the next free spin falls due, kept in the profile as a local
// date and time, and the countdown shown until then.

#include <cstdint>
#include <string>

#include "engine/time/Clock.hpp"

namespace game::wheeltime {

inline constexpr std::int64_t kFreeSpinEvery = 24 * 60 * 60;  // seconds

// The profile's text for the moment `seconds` after the clock's local now.
std::string localTimeIn(const engine::Clock& clock, std::int64_t seconds);

// Seconds from the clock's local now until the moment `stored` names; 0 or less when it has
// passed. A stored text that is not a date and time counts as passed: the free spin is
// offered, and its stop writes a good value back.
std::int64_t secondsUntil(const engine::Clock& clock, const std::string& stored);

// "HH:MM:SS" of a span, the hours without whole days; a span that has passed shows zeros.
std::string countdownText(std::int64_t seconds);

}  // namespace game::wheeltime
