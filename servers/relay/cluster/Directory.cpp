/*
 * Hands out seats through a store that offers only compare-and-set. claimSeat() and
 * closeInDirectory() both read the entry of a friend code, work out its successor and write it
 * against the revision they read, starting over on a conflict. formatEntry() and parseEntry()
 * define the entry's text, four words parted by single spaces. No state is kept here between
 * calls.
 */
#include "servers/relay/cluster/Directory.hpp"

#include <charconv>
#include <vector>

namespace relay::cluster {

namespace {

// The same number as kSeats in HomeRooms.cpp, where the home closes a room at its fourth seat.
constexpr int kSeats = 4;
// Each lost race means another node wrote in between; a newcomer that loses this many in a
// row gives up rather than hold its node's matching up.
constexpr int kAttempts = 64;

template <typename Number>
bool readNumber(std::string_view text, Number& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a number that fits: "12x" stops early and an overflow sets the error,
    // so both are rejected.
    return error == std::errc() && end == text.data() + text.size();
}

// Empty words are kept, so a doubled or trailing space changes the count and parseEntry() turns
// the text down. An empty text gives one empty word.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t space = text.find(' ', start);
        if (space == std::string_view::npos) space = text.size();
        out.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return out;
}

bool takesNewcomers(const DirectoryEntry& entry, const ClaimRequest& request) {
    if (!entry.open || entry.seats >= kSeats) return false;
    if (request.avoid && entry.room == *request.avoid) return false;
    return request.homeAlive(entry.room.home);
}

}  // namespace

std::string formatEntry(const DirectoryEntry& e) {
    return e.room.home + ' ' + std::to_string(e.room.number) + ' ' + std::to_string(e.seats) +
           (e.open ? " open" : " closed");
}

std::optional<DirectoryEntry> parseEntry(std::string_view text) {
    std::vector<std::string_view> w = words(text);
    if (w.size() != 4 || w[0].empty()) return std::nullopt;
    DirectoryEntry e;
    e.room.home = std::string(w[0]);
    if (!readNumber(w[1], e.room.number) || !readNumber(w[2], e.seats)) return std::nullopt;
    if (e.seats < 1 || e.seats > kSeats) return std::nullopt;
    if (w[3] != "open" && w[3] != "closed") return std::nullopt;
    e.open = w[3] == "open";
    return e;
}

// Two hex digits for each byte: "ab" becomes "code_6162" and the empty code plain "code_".
// Different codes cannot share a key.
std::string directoryKey(std::string_view friendCode) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key = "code_";
    for (unsigned char c : friendCode) {
        key += kHex[c >> 4];
        key += kHex[c & 15];
    }
    return key;
}

Claim claimSeat(KeyValue& store, const ClaimRequest& request) {
    const std::string key = directoryKey(request.friendCode);
    const std::string opening = formatEntry({request.fresh, 1, true});
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        KeyValue::Read read = store.get(key);
        // An empty Claim has ok false, which onClaimed() takes as a failed claim.
        if (!read.ok) return {};
        if (!read.found) {
            KeyValue::Write w = store.create(key, opening);
            if (w == KeyValue::Write::Done) return {true, request.fresh, true};
            if (w == KeyValue::Write::Failed) return {};
            // Another node created the entry in between; the next round reads it and tries for a
            // seat there.
            continue;
        }
        std::optional<DirectoryEntry> entry = parseEntry(read.value);
        if (entry && takesNewcomers(*entry, request)) {
            DirectoryEntry next = *entry;
            next.seats += 1;
            // The writer of the last seat also closes the entry: from 3 seats, next has 4 and is
            // closed, so later newcomers open a new room.
            next.open = next.seats < kSeats;
            KeyValue::Write w = store.update(key, formatEntry(next), read.revision);
            if (w == KeyValue::Write::Done) return {true, entry->room, false};
            if (w == KeyValue::Write::Failed) return {};
            continue;
        }
        // No open room (or an unreadable entry, which no node wrote): open one in its place.
        KeyValue::Write w = store.update(key, opening, read.revision);
        // On a conflict the loop reads again, as the room that another node just opened may have a
        // seat left.
        if (w == KeyValue::Write::Done) return {true, request.fresh, true};
        if (w == KeyValue::Write::Failed) return {};
    }
    return {};
}

void closeInDirectory(KeyValue& store, const std::string& friendCode, const RoomAddress& room) {
    const std::string key = directoryKey(friendCode);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        KeyValue::Read read = store.get(key);
        if (!read.ok) return;
        if (!read.found) return;
        std::optional<DirectoryEntry> entry = parseEntry(read.value);
        // An entry that names another room has already been replaced, and closing it would shut
        // out newcomers from a room that is still open.
        if (!entry || !(entry->room == room) || !entry->open) return;
        DirectoryEntry closed = *entry;
        closed.open = false;
        // Only a conflict is worth another read; a finished write and a failed store both end the
        // work.
        if (store.update(key, formatEntry(closed), read.revision) != KeyValue::Write::Conflict) {
            return;
        }
    }
}

}  // namespace relay::cluster
