#pragma once

// Reading the answers of the backend. Whatever the backend (or the way to it) sends, these
// never throw and never crash: an answer that is short, garbled or holds something other than
// a number where a number belongs is unreadable, and comes back empty. An unreadable answer is
// dropped whole rather than applied field by field, so that a half-broken answer can never
// leave the profile half changed.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/backend/FakeUsers.hpp"

namespace game::backend {

// The server copy of the profile ("getuser.php").
struct ServerProfile {
    int coins = 0;             // taken over when larger than the local coins
    int coinsToAdd = 0;        // added to the local coins
    std::string avatarUnlock;  // ownership lists, one trailing "#" already removed
    std::string diceUnlock;
    int wins = 0;
    int losses = 0;
    std::string message;  // personal message, "0" for none, line breaks still "NNN"
};

// The news ("msg.php").
struct News {
    int number = 0;
    std::string text;  // line breaks still "NNN"
    int version = 0;
};

// `text` cut at every `separator`; an empty text is one empty field.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator);

// A whole number in the range of int, with an optional sign and blanks around it (an answer
// often ends with a line break); anything else is empty.
std::optional<int> parseBackendInt(std::string_view text);

// "1" and "0" entries joined by "#", at least one entry, optionally ending in one "#".
bool isOwnershipList(std::string_view list);
// The owned entries of a list: every character that is neither "#" nor "0".
int countOwned(std::string_view list);

// The backend writes a line break in a message as "NNN".
std::string messageText(std::string_view text);

// Drops the first character, splits at "$" and reads fields 2, 3, 6, 7, 8, 9 and 10.
std::optional<ServerProfile> parseServerProfile(std::string_view answer);
// Drops the first character, splits at "xxx": number, text, version.
std::optional<News> parseNews(std::string_view answer);
// Split at "#": name, avatar, name, avatar, name, avatar, the first name without the
// answer's first character. An answer with no "#" after its first character, fewer than six
// fields or an avatar that is not a number is unusable.
std::optional<std::array<FetchedIdentity, 3>> parseFakeUsers(std::string_view answer);
// The name check's answer: longer than 2 characters means the name is taken.
bool nameTaken(std::string_view answer);

}  // namespace game::backend
