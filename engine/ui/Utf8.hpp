#pragma once

// Just enough UTF-8 for text entry: walking code points, skipping malformed bytes, and
// taking the last code point off.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The well-formed code point starting at s[at] and its length in bytes; length 0 when the
// bytes there are not one (a stray continuation byte, a cut-off or overlong sequence, a
// surrogate or a value past U+10FFFF).
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
CodePoint decode(std::string_view s, std::size_t at);

std::size_t countCodePoints(std::string_view s);
// Removes the last code point of well-formed text; false when the text is empty.
bool popBack(std::string& s);

}  // namespace engine::utf8
