/*
 * Cuts an answer into views at a separator, checks every field it needs and only then builds a
 * result of owned strings. The parsers share the same small helpers for splitting, whole numbers
 * and ownership lists. A failed check returns empty before a caller can see any part of the
 * answer.
 */
#include "profile/backend/BackendAnswers.hpp"

#include <charconv>
#include <limits>

namespace game::backend {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The guard matters because substr(1) on an empty view throws.
std::string_view withoutFirst(std::string_view answer) {
    return answer.empty() ? answer : answer.substr(1);
}

// A list as the profile keeps it: without the one trailing "#" the backend may send.
std::optional<std::string> ownershipList(std::string_view list) {
    // A list that passes this check has at least one entry, so back() below is valid.
    if (!isOwnershipList(list)) return std::nullopt;
    if (list.back() == '#') list.remove_suffix(1);
    return std::string(list);
}
}  // namespace

// The fields point into `text`, which must outlive them. The separator must not be empty, or the
// search would find it at the same place forever.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos;) {
        fields.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The rest is added even when empty, so the result has at least one field: "a#" gives "a" and
    // "".
    fields.push_back(text.substr(from));
    return fields;
}

std::optional<int> parseBackendInt(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts a minus but no plus, so the plus is removed by hand. The second check
    // refuses "+-5", which would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading must reach the end of the text: "12a" stops at the "a" and is refused, and an empty
    // text already fails with an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// "1#0#" passes; "1##0" fails on its empty middle entry, and a lone "#" fails because nothing is
// left.
bool isOwnershipList(std::string_view list) {
    if (!list.empty() && list.back() == '#') list.remove_suffix(1);
    if (list.empty()) return false;
    for (std::string_view entry : splitAt(list, "#"))
        if (entry != "0" && entry != "1") return false;
    return true;
}

int countOwned(std::string_view list) {
    int owned = 0;
    for (char c : list)
        if (c != '#' && c != '0') ++owned;
    return owned;
}

std::string messageText(std::string_view text) {
    // "aNNNb" becomes two parts joined by one line break; front() exists even for an empty text.
    const auto parts = splitAt(text, "NNN");
    std::string out(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        out += '\n';
        out += parts[i];
    }
    return out;
}

std::optional<ServerProfile> parseServerProfile(std::string_view answer) {
    const auto fields = splitAt(withoutFirst(answer), "$");
    // Field 10 is the last one read, so 11 fields are the least that will do; further ones are
    // ignored.
    if (fields.size() < 11) return std::nullopt;
    const auto coins = parseBackendInt(fields[2]);
    const auto toAdd = parseBackendInt(fields[3]);
    const auto avatars = ownershipList(fields[6]);
    const auto dice = ownershipList(fields[7]);
    const auto wins = parseBackendInt(fields[8]);
    const auto losses = parseBackendInt(fields[9]);
    if (!coins || !toAdd || !avatars || !dice || !wins || !losses) return std::nullopt;
    return ServerProfile{*coins, *toAdd, *avatars, *dice, *wins, *losses, std::string(fields[10])};
}

std::optional<News> parseNews(std::string_view answer) {
    const auto fields = splitAt(withoutFirst(answer), "xxx");
    if (fields.size() < 3) return std::nullopt;
    const auto number = parseBackendInt(fields[0]);
    const auto version = parseBackendInt(fields[2]);
    if (!number || !version) return std::nullopt;
    return News{*number, std::string(fields[1]), *version};
}

std::optional<std::array<FetchedIdentity, 3>> parseFakeUsers(std::string_view answer) {
    if (withoutFirst(answer).find('#') == std::string_view::npos) return std::nullopt;
    // Here the whole answer is split, so the extra first character is still on field 0 and is
    // taken off below.
    const auto fields = splitAt(answer, "#");
    if (fields.size() < 6) return std::nullopt;
    std::array<FetchedIdentity, 3> users;
    for (std::size_t i = 0; i < users.size(); ++i) {
        // Names sit at even places and avatars at odd ones: user 1 has fields 2 and 3.
        const auto avatar = parseBackendInt(fields[2 * i + 1]);
        if (!avatar) return std::nullopt;
        users[i].name = std::string(i == 0 ? withoutFirst(fields[0]) : fields[2 * i]);
        users[i].avatar = *avatar;
    }
    return users;
}

bool nameTaken(std::string_view answer) {
    return answer.size() > 2;
}

}  // namespace game::backend
