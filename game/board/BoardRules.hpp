#pragma once

// The fixed rules of the three maps' boards: how a piece finds its next square, which way its
// figure faces, where the side branches hang off the main path, and the few per-map numbers
// the menus and the swap square need. Pure functions over square numbers; no scene access.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// Whether a piece that has just entered `square` shows its figure facing right; nothing for a
// map other than 0 to 2 (the figure keeps its facing).
std::optional<bool> facesRight(int mapid, int square);

// Where a square sits relative to the main path: the square a knocked-back piece walks to
// first, the main-path square its branch leaves from, and how many steps out it is.
struct BranchInfo {
    int predecessor;
    int base;
    int stepsFromBase;
    friend bool operator==(const BranchInfo&, const BranchInfo&) = default;
};
BranchInfo branchInfo(int mapid, int square);

struct BranchSquare {
    int square;
    BranchInfo info;
};
// Every branch square of a map, in increasing number; empty for an unknown map.
std::span<const BranchSquare> branchSquares(int mapid);

// The two squares whose pieces the swap square never takes, for the running scene's name.
std::optional<std::array<int, 2>> unswappableSquares(std::string_view sceneName);
bool isUnswappableSquare(std::string_view sceneName, int square);

// Coins a player must hold to join a match of the map online. An unknown map cannot be
// entered: it asks for more coins than anyone can hold.
int coinsToEnterOnline(int mapid);

}  // namespace game
