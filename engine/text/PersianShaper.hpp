#pragma once

// Persian as a screen shows it: text is typed and kept in logical order (first letter first),
// but a font renderer that lays glyphs out left to right needs the letters already joined
// into their contextual forms and put in visual order. This turns one into the other.

#include <string>
#include <string_view>

namespace engine::text {

// `logicalUtf8` in visual order, each line on its own, with Arabic-script letters in their
// joined presentation forms. A line takes its direction from its first strong letter and is
// right to left when it has none, so numbers and Latin words inside Persian keep their
// left-to-right order. Lines without right-to-left letters come back unchanged; malformed
// bytes become U+FFFD.
std::string shapePersian(std::string_view logicalUtf8);

}  // namespace engine::text
