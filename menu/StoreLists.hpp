#pragma once

// The store's two kinds of stored text: an ownership list ("1" and "0" entries joined by "#",
// entry i for item i) and a box's price label (a decimal number). Both may come from the
// backend copy of the profile or from an older version of the game, so nothing here trusts
// their form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::store {

// The entries between the "#"s; "" is one empty entry, and "1#0#" ends with an empty one.
std::vector<std::string> splitList(std::string_view list);
std::string joinList(const std::vector<std::string>& entries);

// Only "1" owns: an empty or garbled entry owns nothing.
bool ownedEntry(std::string_view entry);

// The list with "#0" appended until it has at least `count` entries; a longer list is left
// as it is, extra entries and all.
std::string lengthened(std::string list, int count);

// The price on a label: a plain decimal number of at least 0 that fits an int; none for
// anything else (an empty label, a sign, letters, spaces, an overflow).
std::optional<int> parsePrice(std::string_view label);

}  // namespace game::store
