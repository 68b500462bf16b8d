/*
 * Builds the room-list text for a whole room and reads back only the user who joined last. The
 * number at the end of the message name sets the group size N, and every field position follows
 * from it. Reading first shrinks "###" to "#", so lists with either mark between groups land on
 * the same positions.
 */
#include "online/protocol/RoomList.hpp"

#include "online/protocol/Fields.hpp"

namespace online {

namespace {

constexpr std::string_view kPrefix = "Users&RoomInd";

// A field cannot hold "#": a name that does would shift every later field.
std::string fieldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '#') out += c;
    return out;
}

// Zero means "not a room list". The exact length test refuses "Users&RoomInd23", and the digit
// test refuses "Users&RoomInd5".
int userCount(std::string_view name) {
    if (name.size() != kPrefix.size() + 1 || name.substr(0, kPrefix.size()) != kPrefix) return 0;
    const char n = name.back();
    return n >= '2' && n <= '4' ? n - '0' : 0;
}

std::string replaceTripleHash(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "###") == 0) {
            out += '#';
            // With the loop's own step this skips all three characters. Matching runs from the
            // left, so "####" becomes "##".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string buildRoomList(const std::vector<RoomUser>& users) {
    const std::size_t n = users.size();
    if (n < 2 || n > 4) return {};
    std::string text(kPrefix);
    text += std::to_string(n);
    for (const RoomUser& u : users) text += "#" + fieldText(u.name);
    for (const RoomUser& u : users) text += "#" + std::to_string(u.avatar);
    for (const RoomUser& u : users) text += "#" + std::to_string(u.gameAvatar);
    for (const RoomUser& u : users) text += "#" + std::to_string(u.dice);
    for (const RoomUser& u : users) text += "#" + std::to_string(u.gameRing);
    for (const RoomUser& u : users) text += "#" + fieldText(u.userId);
    return text;
}

std::optional<RoomListNewest> parseRoomList(std::string_view text) {
    const std::size_t hash = text.find('#');
    const int n = userCount(text.substr(0, hash));
    if (n == 0) return std::nullopt;
    // The views in f point into this string, so it has to outlive them.
    const std::string replaced = replaceTripleHash(text);
    const std::vector<std::string_view> f = splitFields(replaced);
    const std::size_t N = static_cast<std::size_t>(n);
    if (f.size() < 6 * N + 1) return std::nullopt;
    // The newest user is last in each group, so the positions are multiples of N: for N = 3, name
    // 3, avatar 6, dice 12 and id 18, out of 19 fields. Groups 3 and 5 are skipped, leaving
    // gameAvatar and gameRing at 0.
    auto avatar = readInt(f[2 * N]);
    auto dice = readInt(f[4 * N]);
    if (!avatar || !dice) return std::nullopt;
    RoomListNewest out;
    out.users = n;
    out.newest.name = std::string(f[N]);
    out.newest.avatar = *avatar;
    out.newest.dice = *dice;
    out.newest.userId = std::string(f[6 * N]);
    // Splitting the unshrunk text can shift the name: in "Users&RoomInd2###A#B" field 2 is empty
    // here, but "B" after shrinking.
    const std::vector<std::string_view> raw = splitFields(text);
    out.rawName = raw.size() > N ? std::string(raw[N]) : std::string();
    return out;
}

}  // namespace online
