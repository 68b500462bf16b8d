/*
 * Turns game-server text into typed messages and typed messages back into text. parseMessage tries
 * the room list first, then splits at "#" and lets field 0 pick a reader from a table; that reader
 * checks field count and ranges before it builds a value. The encode overloads write the same
 * layouts without checking ranges, so a value outside them is sent but refused on reading. A
 * change to a layout therefore has to be made in both its reader and its encode.
 */
#include "online/protocol/Messages.hpp"

#include <functional>
#include <unordered_map>

#include "online/protocol/Fields.hpp"

namespace online {

namespace {

using Fields = std::vector<std::string_view>;
using Reader = std::function<std::optional<Message>(const Fields&)>;

constexpr int kPhrases = 22;
// The bound is inclusive: a wait of exactly 5 still passes.
constexpr float kLongestWait = 5.0f;

// Both ends are inclusive. Text that is no number and a number outside the range give the same
// null.
std::optional<int> inRange(std::string_view field, int low, int high) {
    std::optional<int> v = readInt(field);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

std::optional<int> die(std::string_view field) {
    return inRange(field, 1, 6);
}

// The fields come grouped by kind, not by seat: n names, n avatars, n dice, n ids. For "usr_2" n
// is 3, so 13 fields are needed, and the entry for seat 1 is read from fields 2, 5, 8 and 11.
std::optional<Message> seatMessage(const Fields& f, int k) {
    const std::size_t n = static_cast<std::size_t>(k) + 1;
    // A minimum, as in the other readers here: surplus fields at the end are ignored.
    if (f.size() < 4 * n + 1) return std::nullopt;
    SeatMessage m;
    m.seat = k;
    for (std::size_t s = 0; s < n; ++s) {
        auto avatar = inRange(f[1 + n + s], 0, 1 << 20);
        auto dice = inRange(f[1 + 2 * n + s], 0, 1 << 20);
        if (!avatar || !dice) return std::nullopt;
        m.seats.push_back({std::string(f[1 + s]), *avatar, *dice, std::string(f[1 + 3 * n + s])});
    }
    return m;
}

std::optional<Message> startGame(const Fields& f) {
    if (f.size() < 4) return std::nullopt;
    // Flags are compared as text, so anything but "1" means false and does not drop the message.
    // Field 1 belongs to seat 1, which is index 0 of the array.
    return StartGame{{f[1] == "1", f[2] == "1", f[3] == "1"}};
}

std::optional<Message> throwMessage(const Fields& f) {
    if (f.size() < 4) return std::nullopt;
    auto wait = readDecimal(f[1]);
    auto d0 = die(f[2]), d1 = die(f[3]);
    if (!wait || *wait < 0 || *wait > kLongestWait || !d0 || !d1) return std::nullopt;
    return Throw{*wait, *d0, *d1};
}

std::optional<Message> dieChoice(const Fields& f) {
    if (f.size() < 5) return std::nullopt;
    auto index = inRange(f[1], 0, 1);
    auto chosen = die(f[2]), other = die(f[3]);
    auto seat = readSeat(f[4]);
    if (!index || !chosen || !other || !seat) return std::nullopt;
    return DieChoice{*index, *chosen, *other, *seat};
}

// A message whose only field is a seat.
template <typename T>
std::optional<Message> seatOnly(const Fields& f) {
    if (f.size() < 2) return std::nullopt;
    auto seat = readSeat(f[1]);
    if (!seat) return std::nullopt;
    // T needs a seat member and a place among the Message alternatives. Its other members keep
    // their defaults.
    T m;
    m.seat = *seat;
    return m;
}

std::optional<Message> alive(const Fields& f) {
    if (f.size() < 3) return std::nullopt;
    auto seat = readSeat(f[1]);
    auto tick = readInt(f[2]);
    if (!seat || !tick) return std::nullopt;
    return Alive{*seat, *tick};
}

std::optional<Message> randomOutcome(const Fields& f, RandomOutcome::Kind kind) {
    if (f.size() < 2) return std::nullopt;
    auto seat = readSeat(f[1]);
    if (!seat) return std::nullopt;
    // Qd returns before the length test for steps, so "Qd#2" is complete with two fields.
    if (kind == RandomOutcome::Kind::Qd) return RandomOutcome{kind, *seat, 0};
    if (f.size() < 3) return std::nullopt;
    // The sign has to agree with the name: "Qm#1#-3" is read, while "Qm#1#3" and "Qp#1#0" give
    // null.
    auto steps = kind == RandomOutcome::Kind::Qm ? inRange(f[2], -5, -1) : inRange(f[2], 1, 5);
    if (!steps) return std::nullopt;
    return RandomOutcome{kind, *seat, *steps};
}

std::optional<Message> chatLine(const Fields& f) {
    if (f.size() < 3) return std::nullopt;
    auto seat = readSeat(f[1]);
    if (!seat) return std::nullopt;
    // Only field 2 is taken, so "chtN#1#a#b" yields "a". An empty line passes.
    return ChatLine{*seat, std::string(f[2])};
}

std::optional<Message> sticker(const Fields& f, bool phrase) {
    if (f.size() < 3) return std::nullopt;
    auto seat = readSeat(f[1]);
    // Phrase ids end at 21, one below the count, while emoji ids have only a wide upper bound.
    auto id = phrase ? inRange(f[2], 0, kPhrases - 1) : inRange(f[2], 0, 1 << 20);
    if (!seat || !id) return std::nullopt;
    if (phrase) return PhraseSticker{*seat, *id};
    return EmojiSticker{*seat, *id};
}

std::optional<Message> typing(const Fields& f, bool on) {
    auto m = seatOnly<Typing>(f);
    // std::get cannot throw here, because seatOnly<Typing> puts no other alternative into a filled
    // result.
    if (m) std::get<Typing>(*m).typing = on;
    return m;
}

// Built on the first call and shared afterwards. The keys are views of string literals, so they
// stay valid. A name must match whole and in the same case; a new message type needs an entry here
// or parseMessage answers null for it.
const std::unordered_map<std::string_view, Reader>& readers() {
    using K = RandomOutcome::Kind;
    static const std::unordered_map<std::string_view, Reader> table{
        {"RoomCreated", [](const Fields&) -> std::optional<Message> { return RoomCreated{}; }},
        {"GameStart", [](const Fields&) -> std::optional<Message> { return GameStart{}; }},
        {"usr_1", [](const Fields& f) { return seatMessage(f, 1); }},
        {"usr_2", [](const Fields& f) { return seatMessage(f, 2); }},
        {"usr_3", [](const Fields& f) { return seatMessage(f, 3); }},
        {"sg", startGame},
        {"dth", throwMessage},
        {"dfp", dieChoice},
        {"tde", seatOnly<TurnExpired>},
        {"g", alive},
        {"lfw", seatOnly<Lost>},
        {"Qd", [](const Fields& f) { return randomOutcome(f, K::Qd); }},
        {"Qm", [](const Fields& f) { return randomOutcome(f, K::Qm); }},
        {"Qp", [](const Fields& f) { return randomOutcome(f, K::Qp); }},
        {"chtN", chatLine},
        {"chtxt", [](const Fields& f) { return sticker(f, true); }},
        {"chemj", [](const Fields& f) { return sticker(f, false); }},
        {"chttyp", [](const Fields& f) { return typing(f, true); }},
        {"clrcht", [](const Fields& f) { return typing(f, false); }},
        {"left", [](const Fields&) -> std::optional<Message> { return Ignored{}; }},
        {"xfull", [](const Fields&) -> std::optional<Message> { return Ignored{}; }},
    };
    return table;
}

// The "#" goes before each field, so none trails: "g" with "2" and "17" becomes "g#2#17".
std::string join(std::string_view name, std::initializer_list<std::string> fields) {
    std::string text(name);
    for (const std::string& f : fields) {
        text += '#';
        text += f;
    }
    return text;
}

std::string num(int v) {
    return std::to_string(v);
}

}  // namespace

std::optional<Message> parseMessage(std::string_view text) {
    // The room lists keep "###" between their groups; they have a reading of their own.
    if (auto list = parseRoomList(text)) return RoomList{std::move(*list)};
    // Even empty text yields one field, so fields[0] exists. A malformed room list also arrives
    // here and ends as null, since the table has no entry for its name.
    const Fields fields = splitFields(text);
    auto reader = readers().find(fields[0]);
    if (reader == readers().end()) return std::nullopt;
    return reader->second(fields);
}

// One loop per group keeps the order seatMessage reads. That reader derives the group size from
// the seat number, so m.seats must hold exactly seat + 1 entries, or the groups are read at the
// wrong places.
std::string encode(const SeatMessage& m) {
    std::string text = "usr_" + num(m.seat);
    for (const SeatEntry& s : m.seats) text += "#" + s.name;
    for (const SeatEntry& s : m.seats) text += "#" + num(s.avatar);
    for (const SeatEntry& s : m.seats) text += "#" + num(s.dice);
    for (const SeatEntry& s : m.seats) text += "#" + s.userId;
    return text;
}

std::string encode(const StartGame& m) {
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    return join("sg", {flag(m.computer[0]), flag(m.computer[1]), flag(m.computer[2])});
}

std::string encode(const Throw& m) {
    return join("dth", {writeDecimal(m.wait), num(m.die0), num(m.die1)});
}

std::string encode(const DieChoice& m) {
    return join("dfp", {num(m.die), num(m.chosen), num(m.other), num(m.seat)});
}

std::string encode(const TurnExpired& m) {
    return join("tde", {num(m.seat)});
}
std::string encode(const Alive& m) {
    return join("g", {num(m.seat), num(m.tick)});
}
std::string encode(const Lost& m) {
    return join("lfw", {num(m.seat)});
}

std::string encode(const RandomOutcome& m) {
    using K = RandomOutcome::Kind;
    // Qd leaves steps out, whatever the value holds. The other kinds send the sign along, as in
    // "Qm#1#-4".
    if (m.kind == K::Qd) return join("Qd", {num(m.seat)});
    return join(m.kind == K::Qm ? "Qm" : "Qp", {num(m.seat), num(m.steps)});
}

std::string encode(const ChatLine& m) {
    return join("chtN", {num(m.seat), m.text});
}
std::string encode(const PhraseSticker& m) {
    return join("chtxt", {num(m.seat), num(m.phrase)});
}
std::string encode(const EmojiSticker& m) {
    return join("chemj", {num(m.seat), num(m.emoji)});
}
std::string encode(const Typing& m) {
    // The flag travels as the message name, not as a field: seat 2 having stopped is "clrcht#2".
    return join(m.typing ? "chttyp" : "clrcht", {num(m.seat)});
}

}  // namespace online
