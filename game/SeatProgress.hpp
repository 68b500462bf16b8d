#pragma once

// How far along the race a piece is, so that the end panel can place the seats: squares of
// the main path count by their number, a square on a side branch counts as the main-path
// square it leaves from plus its steps out, and a piece that never moved counts -1.

namespace game {

struct BoardData;

int pathProgress(const BoardData* board, int square, int endpoint);

}  // namespace game
