#pragma once

// Numbered points binned into square cells, so that a walk is tested only against the points
// near it rather than against every point of the board.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

class PointGrid {
public:
    struct Point {
        int id;
        engine::Vec2 at;
    };

    // `reach` is the farthest a point may lie from a segment and still be asked about.
    PointGrid(std::vector<Point> points, float reach);

    // Calls `visit(point)` for every point that may lie within `reach` of the segment a-b
    // (and for some farther ones), each point once, until a call returns false; false then.
    template <typename Visit>
    bool near(engine::Vec2 a, engine::Vec2 b, Visit visit) const {
        const auto [x0, y0] = cellOf({std::min(a.x, b.x) - reach_, std::min(a.y, b.y) - reach_});
        const auto [x1, y1] = cellOf({std::max(a.x, b.x) + reach_, std::max(a.y, b.y) + reach_});
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x)
                for (std::size_t i = starts_[y * columns_ + x]; i < starts_[y * columns_ + x + 1];
                     ++i)
                    if (!visit(points_[i])) return false;
        return true;
    }

private:
    struct Cell {
        std::size_t x, y;
    };
    Cell cellOf(engine::Vec2 p) const;

    float reach_;
    engine::Vec2 origin_;
    float cellSize_ = 1;
    std::size_t columns_ = 1, rows_ = 1;
    std::vector<Point> points_;        // sorted by cell
    std::vector<std::size_t> starts_;  // where each cell's points begin, and one past the last
};

}  // namespace game
