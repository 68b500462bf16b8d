#pragma once

// Whether a board is fit to play: the path is whole, the branches hang off the main path and
// lead back onto it, every kind's parameters name things that exist, and the squares sit so
// that a walking piece touches exactly the squares it is meant to.

#include <cstddef>
#include <string>
#include <vector>

#include "game/board/BoardData.hpp"

namespace game {

inline constexpr std::size_t kMostBoardMessages = 20;

// One message per fault, each naming the map, the square (or other part) and the rule broken;
// empty for a sound board. A broken board can break a rule for every pair of squares, so only
// the first `mostMessages` are written out and one last message counts the rest.
std::vector<std::string> validateBoard(const BoardData& board,
                                       std::size_t mostMessages = kMostBoardMessages);

}  // namespace game
