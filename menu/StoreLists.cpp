/*
 * Converts between stored list text and entries, and reads prices strictly. Splitting and joining
 * are exact inverses, so unknown entries survive a round trip.
 */
#include "menu/StoreLists.hpp"

#include <charconv>

namespace game::store {

std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> entries;
    for (;;) {
        const auto hash = list.find('#');
        entries.emplace_back(list.substr(0, hash));
        if (hash == std::string_view::npos) return entries;
        list.remove_prefix(hash + 1);
    }
}

std::string joinList(const std::vector<std::string>& entries) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += '#';
        out += entries[i];
    }
    return out;
}

bool ownedEntry(std::string_view entry) {
    return entry == "1";
}

std::string lengthened(std::string list, int count) {
    // "1#0" with count 4 has two entries and becomes "1#0#0#0". An empty list counts as one entry,
    // so it keeps an empty, unowned entry 0.
    for (auto n = static_cast<int>(splitList(list).size()); n < count; ++n) list += "#0";
    return list;
}

std::optional<int> parsePrice(std::string_view label) {
    // from_chars would accept a leading minus, so the first character must be a digit.
    if (label.empty() || label.front() < '0' || label.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
    // "12a" parses as 12 but stops before the end, so it gives no price.
    if (error != std::errc{} || end != label.data() + label.size()) return std::nullopt;
    return value;
}

}  // namespace game::store
