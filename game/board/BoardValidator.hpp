#pragma once

// Whether a board is fit to play: the path is whole, the branches hang where the map's
// branch table says, every kind's parameters name things that exist, and the squares sit so
// that a walking piece touches exactly the squares it is meant to.

#include <string>
#include <vector>

#include "game/board/BoardData.hpp"

namespace game {

// One message per fault, each naming the map, the square (or other part) and the rule broken;
// empty for a sound board.
std::vector<std::string> validateBoard(const BoardData& board);

}  // namespace game
