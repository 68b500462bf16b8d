#pragma once

// The grammar every game-server message shares: fields joined by "#", field 0 the name, no
// escaping. Numbers are plain decimal text; anything else in a number field makes the
// message unreadable, and the reader drops it whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

// The fields of `text` split at every "#"; an empty text is one empty field.
std::vector<std::string_view> splitFields(std::string_view text);

// A whole decimal integer ("-3", "12"); nothing else, not even blanks, and nothing out of
// the 32-bit range.
std::optional<int> readInt(std::string_view field);
// A decimal fraction ("0", "1.25", "-0.5"); finite values only.
std::optional<float> readDecimal(std::string_view field);
// A fraction written so that readDecimal gives it back, with no exponent and no locale.
std::string writeDecimal(float value);

// A seat number: 0 to 3.
std::optional<int> readSeat(std::string_view field);

}  // namespace online
