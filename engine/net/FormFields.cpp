/*
 * Builds a form body byte by byte, escaping names and values so that an '&' or '=' inside them
 * cannot pass for a separator.
 */
#include "engine/net/FormFields.hpp"

namespace engine {

namespace {
bool standsAsIs(unsigned char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit || c == '*' || c == '-' || c == '.' || c == '_';
}
}  // namespace

std::string encodeFormText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, or bytes from 0x80 up could give a negative index into kHex. Byte 0xD8 becomes
        // %D8: the high half is 13, 'D', the low half 8.
        const auto c = static_cast<unsigned char>(ch);
        if (standsAsIs(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string encodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After one field there is at least an '=' in out, so this holds even for empty names.
        if (!out.empty()) out += '&';
        out += encodeFormText(name);
        out += '=';
        out += encodeFormText(value);
    }
    return out;
}

}  // namespace engine
