#pragma once

// The fixed rules of a board: how a piece finds its next square, which way its figure faces,
// where the side branches hang off the main path, which squares the swap square never takes,
// and the few per-map numbers the menus need. The facts of a map (its rows, branches and
// never-swapped squares) come from its board data; these functions only read them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/board/BoardData.hpp"
#include "game/board/items.hpp"

namespace game {

class wapoint;

inline constexpr int kMapCount = 3;
// Squares numbered from here to kLastSquareWithoutSuccessor have no next square.
inline constexpr int kFirstSquareWithoutSuccessor = 100;
inline constexpr int kLastSquareWithoutSuccessor = 999;
// Squares numbered from here on lie on side branches.
inline constexpr int kFirstBranchSquare = 1000;

constexpr bool isBranchSquare(int square) {
    return square >= kFirstBranchSquare;
}

// "GameScene_" followed by the map number.
std::string gameSceneName(int mapid);

// The square a piece walks to after `square`, moving forward or backward; nothing for squares
// 100 to 999, whose pieces keep their current target.
std::optional<int> nextSquareNumber(const wapoint& square, bool forward);
// The same rule for code that holds board data rather than square records.
std::optional<int> nextSquareNumber(std::int32_t id, items item, std::int32_t posNumber,
                                    std::int32_t reverspos, bool forward);
std::optional<int> nextSquareNumber(const SquareData& square, bool forward);

// Whether a piece that has just entered `square` shows its figure facing right, by the board's
// rightward rows; nothing without a board (the figure keeps its facing).
std::optional<bool> facesRight(const BoardData* board, int square);

// Where a square sits relative to the main path: the square a knocked-back piece walks to
// first, the main-path square its branch leaves from, and how many steps out it is.
struct BranchInfo {
    int predecessor;
    int base;
    int stepsFromBase;
    friend bool operator==(const BranchInfo&, const BranchInfo&) = default;
};

// Every branch square of the board whose way back, walked by the neighbour rule, reaches the
// main path; by square number. A branch square whose way back breaks off or loops is left
// out (the board validator refuses such a board).
std::map<int, BranchInfo> branchSquares(const BoardData& board);
// The place of `square` on `board`; a square that is not a branch square there (and any
// square without a board) steps back by one and is its own base.
BranchInfo branchInfo(const BoardData* board, int square);

// Whether the swap square never takes a piece standing on `square` of `board`.
bool isUnswappableSquare(const BoardData* board, int square);

// Coins a player must hold to join a match of the map online. An unknown map cannot be
// entered: it asks for more coins than anyone can hold. This is the menu's price of a map,
// not a fact of its board.
int coinsToEnterOnline(int mapid);

}  // namespace game
