/*
 * Reads UTF-8 by its bit patterns: the lead byte gives the length and the first bits, each
 * continuation byte adds six more, and counting and popping merely tell continuation bytes from
 * the rest without checking that the text is well formed.
 */
#include "engine/ui/Utf8.hpp"

namespace engine::utf8 {

namespace {
bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

struct Lead {
    std::size_t length;
    char32_t bits;
    char32_t smallest;  // anything below is an overlong form
};

Lead leadOf(unsigned char b) {
    if (b < 0x80) return {1, b, 0};
    if ((b & 0xE0) == 0xC0) return {2, b & 0x1Fu, 0x80};
    if ((b & 0xF0) == 0xE0) return {3, b & 0x0Fu, 0x800};
    if ((b & 0xF8) == 0xF0) return {4, b & 0x07u, 0x10000};
    return {0, 0, 0};
}
}  // namespace

CodePoint decode(std::string_view s, std::size_t at) {
    if (at >= s.size()) return {};
    const Lead lead = leadOf(static_cast<unsigned char>(s[at]));
    if (lead.length == 0 || at + lead.length > s.size()) return {};
    char32_t value = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if (!isContinuation(b)) return {};
        // E2 82 AC starts with 2, becomes 2 × 64 + 2 = 130, then 130 × 64 + 44 = 8364, which is
        // U+20AC.
        value = (value << 6) | (b & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 80 would give 0, below the 0x80 a two-byte form must reach, so it is refused.
    if (value < lead.smallest || surrogate || value > 0x10FFFF) return {};
    return {value, lead.length};
}

std::size_t countCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (char c : s)
        if (!isContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

bool popBack(std::string& s) {
    if (s.empty()) return false;
    std::size_t end = s.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(s[end]))) --end;
    s.erase(end);
    return true;
}

}  // namespace engine::utf8
