#pragma once

// The bodies of the four answers the game reads. Each of the first three starts with one
// character that the game drops before it splits the rest.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "servers/backend/Records.hpp"

namespace backend {

// "u" then, joined by "$": id, name, coins, coins to add, avatar, dice set, avatars owned,
// dice sets owned, wins, losses, personal message ("0": none). A "$" in the id or name
// becomes "_" so that it cannot shift the fields the game reads. An unknown player gets
// an empty body, which the game takes as "nothing to change".
std::string userAnswer(const std::optional<User>& user);

// "n" then number, text and version joined by "xxx"; "n0xxxxxx0" when there is no news
// (number 0 is never newer than what the game has shown). Line breaks travel as "NNN".
std::string newsAnswer(const std::optional<News>& news);
// The news text as it travels (line breaks as "NNN").
std::string newsWireText(std::string_view text);
// Whether a news text reads back whole from the answer (it must not hold or end in parts of
// the "xxx" separator).
bool newsTextFits(std::string_view text);

// "f" then name, avatar, name, avatar, name, avatar joined by "#".
std::string computerSeatsAnswer(const std::vector<ComputerSeat>& seats);

// "taken" (longer than 2 characters) or "ok" (2: free).
std::string nameCheckAnswer(bool taken);

}  // namespace backend
