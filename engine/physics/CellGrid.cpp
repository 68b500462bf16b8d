#include "engine/physics/CellGrid.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// New cells are made with this much room around what was asked for, so that a piece walking
// off the known cells does not re-lay the grid at every step.
constexpr int kMargin = 8;

bool inside(const CellGrid::Span& outer, const CellGrid::Span& inner) {
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 &&
           inner.y1 <= outer.y1;
}
}  // namespace

int CellGrid::cellOf(float v) {
    const float c = std::floor(v / kCell);
    // Written so that NaN lands on an edge too: it fails every comparison.
    if (!(c >= -kLimit)) return -kLimit;
    if (!(c <= kLimit)) return kLimit;
    return static_cast<int>(c);
}

CellGrid::Span CellGrid::spanOf(float minX, float minY, float maxX, float maxY) {
    return {cellOf(minX), cellOf(minY), cellOf(maxX), cellOf(maxY)};
}

void CellGrid::cover(const Span& span) {
    if (width_ > 0 && inside(window_, span)) return;
    Span grown{std::max(-kLimit, span.x0 - kMargin), std::max(-kLimit, span.y0 - kMargin),
               std::min(kLimit, span.x1 + kMargin), std::min(kLimit, span.y1 + kMargin)};
    if (width_ > 0)
        grown = {std::min(grown.x0, window_.x0), std::min(grown.y0, window_.y0),
                 std::max(grown.x1, window_.x1), std::max(grown.y1, window_.y1)};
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

std::vector<std::uint32_t>& CellGrid::cell(int x, int y) {
    return cells_[static_cast<std::size_t>((y - window_.y0) * width_ + (x - window_.x0))];
}

const std::vector<std::uint32_t>* CellGrid::findCell(int x, int y) const {
    if (width_ == 0 || x < window_.x0 || x > window_.x1 || y < window_.y0 || y > window_.y1)
        return nullptr;
    return &cells_[static_cast<std::size_t>((y - window_.y0) * width_ + (x - window_.x0))];
}

void CellGrid::insert(std::uint32_t area, const Span& span) {
    if (span.x1 < span.x0 || span.y1 < span.y0) return;
    cover(span);
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y) cell(x, y).push_back(area);
}

void CellGrid::remove(std::uint32_t area, const Span& span) {
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y)
            if (findCell(x, y)) std::erase(cell(x, y), area);
}

void CellGrid::collect(const Span& span, std::vector<std::uint32_t>& out) const {
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y)
            if (const auto* c = findCell(x, y)) out.insert(out.end(), c->begin(), c->end());
}

}  // namespace engine
