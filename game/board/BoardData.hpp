#pragma once

// One map's board as data: the squares with their kinds and places, the snake paths, the props
// that square effects animate, the rows that run rightwards, the squares the swap never takes,
// and the map's match numbers. The scene builder turns it into
// scene objects; BoardValidator says whether it is fit to play.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.hpp"

namespace game {

struct SquareData {
    std::int32_t id = 0;
    std::int32_t item = 0;  // an items value, 0 to 11 on a sound board
    std::int32_t prize = 0, posNumber = 0, reverspos = 0;
    float x = 0, y = 0;
};

struct SnakePointData {
    std::int32_t id = 0;
    std::int32_t next = 0;  // the next point, or the tail square on the last point
    bool end = false;
    float x = 0, y = 0;
};

// A spider or monster prop, found by its number.
struct PropData {
    std::int32_t id = 0;
    float x = 0, y = 0;
};

// A snake's animation: `index` is what snake squares name in their prize; head and tail are
// where it is drawn.
struct SnakeData {
    std::int32_t index = 0;
    engine::Vec2 head, tail;
};

// Squares `from` to `to`, both included; a row without an end runs on through every higher
// number, branch squares too.
struct SquareRow {
    std::int32_t from = 0;
    std::int32_t to = std::numeric_limits<std::int32_t>::max();
    bool contains(int square) const { return square >= from && square <= to; }
};

struct BoardData {
    std::string scene;
    int mapid = 0;
    int endpoint = 0;
    int fee = 0;                    // coins an online match costs
    int prize = 0;                  // coins the online winner gets
    float squareRadius = 0;         // trigger circle of a square and of a snake point
    float pieceRadius = 0;          // contact circle of a piece
    std::array<float, 4> speeds{};  // each seat's walking speed, scene units per second
    engine::Vec2 start;  // where pieces wait before their first pip takes them onto square 0
    // The main path 0 to `endpoint` and the branch squares from 1000 on. Where a branch square
    // sits (the square before it, the main-path square its branch leaves from) is not listed:
    // it is where walking back from it leads (branchSquares in BoardRules.hpp).
    std::vector<SquareData> squares;
    std::vector<SnakePointData> snakePoints;
    std::vector<PropData> spiders, monsters;
    std::vector<SnakeData> snakes;
    // The rows pieces walk rightwards, where figures face right; they face left elsewhere.
    std::vector<SquareRow> facingRight;
    // Squares whose pieces the swap square never takes.
    std::vector<std::int32_t> neverSwapped;

    const SquareData* square(int id) const;
    const SnakePointData* snakePoint(int id) const;
    const PropData* spider(int id) const;
    const PropData* monster(int id) const;
    const SnakeData* snake(int index) const;

    // Malformed data gives nothing and, when `error` is given, a message naming the place.
    // Numbers that must be unique (square, snake point, prop and snake animation numbers) are
    // checked here, so every lookup above has one answer.
    static std::optional<BoardData> fromJson(const nlohmann::json& data, std::string* error);
    static std::optional<BoardData> fromFile(const std::string& path, std::string* error);
};

}  // namespace game
