#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// What a square does when a piece lands on it (or, for a junction, passes it). A value beyond
// cutWayPoint would have no effect at all, not even handing the turn on; the board validator
// refuses such boards.
enum class items : std::int32_t {
    normal = 0,
    ladder,
    snake,
    plusMinus,
    spider,
    monster,
    dicePlus,
    random,
    changePosition,
    snow,
    cutWay,
    cutWayPoint
};

inline constexpr std::int32_t kItemKindCount = 12;

// The kind's name as board designers write it; empty for a value without a kind.
constexpr std::string_view itemName(std::int32_t kind) {
    constexpr std::string_view names[kItemKindCount] = {
        "normal",   "ladder", "snake",          "plusMinus", "spider", "monster",
        "dicePlus", "random", "changePosition", "snow",      "cutWay", "cutWayPoint"};
    return kind >= 0 && kind < kItemKindCount ? names[kind] : std::string_view{};
}

}  // namespace game
