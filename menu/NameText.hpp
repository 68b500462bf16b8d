#pragma once

// The text rules of the player's name: what the name dialog takes out of a typed name, how
// long a name may be, and how the name input draws what it holds.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// A name holds at most this many UTF-16 code units (what the backend's name column counts).
inline constexpr std::size_t kNameLimit = 25;

// `name` without the characters and words a name may not hold: first the symbols
// "!@#$%^&*()", then the Arabic tanween marks, the word "ريال", the Arabic comma and
// semicolon, ",", "]", "[", "\" and ")", each removed wherever it occurs, in that order.
std::string withoutIllegalNameText(std::string name);

// The longest start of `text` that fits in `units` UTF-16 code units; a character is never
// split (one that needs a surrogate pair and has room for only one unit is left out).
std::string cutToUtf16Units(std::string_view text, std::size_t units);

// `text` shaped (joined letters in visual order), as a name is drawn and saved. A saved name
// is shaped already and comes back as it stands, since shaping it again would turn its
// letters back round; a name being typed is in logical order and is shaped.
std::string shapedName(const std::string& text);

}  // namespace game
