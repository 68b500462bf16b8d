/*
 * Sorts points by grid cell into one flat array with a counting sort. The constructor fixes
 * origin, cell size and grid dimensions first, because cellOf, which it then calls for each point,
 * reads them. near finds the corners of its search box with the same cellOf, so points and queries
 * agree on cell borders.
 */
#include "game/board/PointGrid.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Enough cells for a board's squares to spread out, few enough to stay small whatever the
// coordinates.
constexpr std::size_t kMostCellsPerSide = 512;
}  // namespace

PointGrid::PointGrid(std::vector<Point> points, float reach)
    : reach_(std::max(reach, 0.0f)), points_(std::move(points)) {
    if (!points_.empty()) {
        engine::Vec2 lo = points_.front().at, hi = lo;
        for (const Point& p : points_) {
            lo = {std::min(lo.x, p.at.x), std::min(lo.y, p.at.y)};
            hi = {std::max(hi.x, p.at.x), std::max(hi.y, p.at.y)};
        }
        origin_ = lo;
        const float span = std::max(hi.x - lo.x, hi.y - lo.y);
        cellSize_ = std::max({reach_, span / kMostCellsPerSide, 1e-3f});
        columns_ =
            std::min(kMostCellsPerSide, static_cast<std::size_t>((hi.x - lo.x) / cellSize_) + 1);
        rows_ =
            std::min(kMostCellsPerSide, static_cast<std::size_t>((hi.y - lo.y) / cellSize_) + 1);
    }
    std::vector<std::size_t> cellIndex(points_.size());
    std::vector<std::size_t> counts(columns_ * rows_ + 1, 0);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Cell c = cellOf(points_[i].at);
        cellIndex[i] = c.y * columns_ + c.x;
        ++counts[cellIndex[i] + 1];
    }
    for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    // Copied before the loop below advances the entries of counts while placing points. Cells
    // holding 2, 0 and 1 points give starts 0, 2, 2, 3.
    starts_ = counts;
    std::vector<Point> sorted(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) sorted[counts[cellIndex[i]]++] = points_[i];
    points_ = std::move(sorted);
}

PointGrid::Cell PointGrid::cellOf(engine::Vec2 p) const {
    auto index = [this](float offset, std::size_t count) {
        const float cell = std::floor(offset / cellSize_);
        // Written as a negation so that NaN also lands in cell 0; the cap at 1e9 below keeps the
        // cast in range.
        if (!(cell > 0)) return std::size_t{0};
        return std::min(count - 1, static_cast<std::size_t>(std::min(cell, 1e9f)));
    };
    return {index(p.x - origin_.x, columns_), index(p.y - origin_.y, rows_)};
}

}  // namespace game
