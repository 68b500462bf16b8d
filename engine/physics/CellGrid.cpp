#include "engine/physics/CellGrid.hpp"

#include <utility>

namespace engine {

namespace {
// New cells are made with this much room around what was asked for, so that a piece walking
// off the known cells does not re-lay the grid at every step.
constexpr int kMargin = 8;
// Most cells list a few areas: room for that many at once spares regrowing a cell three times.
constexpr std::size_t kCellRoom = 4;

void addTo(std::vector<std::uint32_t>& cell, std::uint32_t area) {
    if (cell.capacity() == 0) cell.reserve(kCellRoom);
    cell.push_back(area);
}

void takeFrom(std::vector<std::uint32_t>& cell, std::uint32_t area) {
    for (std::uint32_t& listed : cell)
        if (listed == area) {
            listed = cell.back();
            cell.pop_back();
            return;
        }
}
}  // namespace

void CellGrid::layOut(const Span& span) {
    Span grown{std::max(-kLimit, span.x0 - kMargin), std::max(-kLimit, span.y0 - kMargin),
               std::min(kLimit, span.x1 + kMargin), std::min(kLimit, span.y1 + kMargin)};
    if (width_ > 0) grown = unite(grown, window_);
    const int width = grown.x1 - grown.x0 + 1;
    const int height = grown.y1 - grown.y0 + 1;
    std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(width) *
                                                  static_cast<std::size_t>(height));
    if (width_ > 0)
        for (int y = window_.y0; y <= window_.y1; ++y)
            for (int x = window_.x0; x <= window_.x1; ++x)
                cells[static_cast<std::size_t>((y - grown.y0) * width + (x - grown.x0))] =
                    std::move(cell(x, y));
    cells_ = std::move(cells);
    window_ = grown;
    width_ = width;
}

void CellGrid::insert(std::uint32_t area, const Span& span) {
    move(area, Span{}, span);
}

void CellGrid::remove(std::uint32_t area, const Span& span) {
    move(area, span, Span{});
}

void CellGrid::move(std::uint32_t area, const Span& from, const Span& to) {
    cover(to);
    const Span left = madeCellsOf(from);
    for (int y = left.y0; y <= left.y1; ++y)
        for (int x = left.x0; x <= left.x1; ++x)
            if (!to.contains(x, y)) takeFrom(cell(x, y), area);
    for (int y = to.y0; y <= to.y1; ++y)
        for (int x = to.x0; x <= to.x1; ++x)
            if (!from.contains(x, y)) addTo(cell(x, y), area);
}

}  // namespace engine
