#pragma once

// Reads a match's event log against its board and reports every place where the match broke
// a rule it can see from outside: a piece moving to a square that is not reachable from where
// it stood, turns out of seat order, dice outside 1..6, or an end that is not a piece on the
// end square.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/BoardData.hpp"

namespace gametest {

std::vector<std::string> checkMatchLog(const game::BoardData& board,
                                       const std::vector<nlohmann::json>& events);

}  // namespace gametest
