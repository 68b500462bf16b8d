/*
 * Cuts message text into fields and converts single fields to and from numbers. A reader accepts a
 * field only when the conversion consumes it to its end, and answers null otherwise, so callers
 * can read several fields and test them together. Splitting returns views, valid only while the
 * text they were cut from lives.
 */
#include "online/protocol/Fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace online {

// "a##b" gives "a", "" and "b". The list has at least one entry, so callers may use field 0
// unchecked.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find('#', from);
        if (at == std::string_view::npos) break;
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    fields.push_back(text.substr(from));
    return fields;
}

std::optional<int> readInt(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    // from_chars takes no "+" and no blanks: exactly the decimal text the clients write.
    auto [ptr, error] = std::from_chars(field.data(), end, value);
    // "2147483648" overflows int and comes back as an error; "12x" leaves ptr short of the end.
    if (field.empty() || error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> readDecimal(std::string_view field) {
    float value = 0;
    const char* end = field.data() + field.size();
    auto [ptr, error] = std::from_chars(field.data(), end, value, std::chars_format::fixed);
    // In fixed format "1e3" stops at the "e" and is refused by the end test. from_chars also
    // accepts "inf" and "nan", hence isfinite.
    if (field.empty() || error != std::errc{} || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string writeDecimal(float value) {
    char buffer[64];
    // The shortest fixed text that reads back to the same value; never an exponent.
    auto [ptr, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    return std::string(buffer, ptr);
}

std::optional<int> readSeat(std::string_view field) {
    std::optional<int> seat = readInt(field);
    if (!seat || *seat < 0 || *seat > 3) return std::nullopt;
    return seat;
}

}  // namespace online
