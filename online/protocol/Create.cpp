/*
 * Writes the "create" text from a CreateRequest and reads such text back into one. Both directions
 * rest on the same fixed order of parts, so a field added to one must be added to the other at the
 * same place, and the part count that parseCreate checks must follow. Reading cuts the text into
 * views first and copies the strings it keeps, so the result does not depend on the caller's
 * buffer.
 */
#include "online/protocol/Create.hpp"

#include <vector>

#include "online/protocol/Fields.hpp"

namespace online {

namespace {

constexpr std::string_view kName = "create";
constexpr std::string_view kExtra = "extra";

// Empty parts are kept, so an empty friendRoomCode still fills its place and later positions hold.
// The views point into text.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

// No separator stands between the name and the first number: with the default values the text
// begins "create9#*$#@4#*$#@0#*$#@".
std::string buildCreate(const CreateRequest& r) {
    const std::string sep(kCreateSeparator);
    std::string text(kName);
    text += std::to_string(r.gameCode) + sep + std::to_string(r.gameSize) + sep +
            std::to_string(r.gameTableId) + sep + r.userName + sep + std::to_string(r.mainAvatar) +
            sep + std::to_string(r.gameAvatar) + sep + std::to_string(r.gameRing) + sep +
            std::to_string(r.diceNum) + sep + r.userId;
    text += sep + std::string(kExtra) + sep;
    text += std::to_string(r.ver) + sep + r.friendRoomCode + sep + std::to_string(r.teammatereq);
    return text;
}

bool isCreate(std::string_view text) {
    // Text shorter than the name is simply cut shorter by substr and compares unequal.
    return text.substr(0, kName.size()) == kName;
}

std::optional<CreateRequest> parseCreate(std::string_view text) {
    if (!isCreate(text)) return std::nullopt;
    // Fields 1 to 9, "extra", fields 10 to 12: thirteen parts. A name holding the separator
    // shifts every later part, and the numbers then no longer parse.
    std::vector<std::string_view> p = splitAt(text.substr(kName.size()), kCreateSeparator);
    if (p.size() != 13 || p[9] != kExtra) return std::nullopt;
    // Parts 3, 8 and 11 are free text, so they are not tested here.
    auto code = readInt(p[0]), size = readInt(p[1]), table = readInt(p[2]);
    auto avatar = readInt(p[4]), gameAvatar = readInt(p[5]), ring = readInt(p[6]);
    auto dice = readInt(p[7]), ver = readInt(p[10]), teammate = readInt(p[12]);
    if (!code || !size || !table || !avatar || !gameAvatar || !ring || !dice || !ver || !teammate)
        return std::nullopt;
    CreateRequest r;
    r.gameCode = *code;
    r.gameSize = *size;
    r.gameTableId = *table;
    r.userName = std::string(p[3]);
    r.mainAvatar = *avatar;
    r.gameAvatar = *gameAvatar;
    r.gameRing = *ring;
    r.diceNum = *dice;
    r.userId = std::string(p[8]);
    r.ver = *ver;
    r.friendRoomCode = std::string(p[11]);
    r.teammatereq = *teammate;
    return r;
}

}  // namespace online
