#pragma once

// The broad phase of the trigger contacts: square cells, each listing the areas whose bounds
// cover it. The cells are kept in one row-major block over a window of cell coordinates that
// grows to take in every area, so a cell is found by arithmetic instead of by hashing (every
// moved area searches its cells, every frame it moves).
//
// Coordinates far out are clamped to the edge cells: the grid only proposes candidates, which
// are then tested exactly, so a crowded edge costs time but never changes a contact.
//
// A cell lists an area once and its areas in no particular order (removal swaps the last one
// in): whoever visits them and cares about order sorts what it finds.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class CellGrid {
public:
    static constexpr float kCell = 0.5f;  // scene units per cell side
    static constexpr int kLimit = 512;    // cell coordinates stay within ±kLimit

    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
        bool operator==(const Span&) const = default;
        bool empty() const { return x1 < x0 || y1 < y0; }
        bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
        bool holds(const Span& s) const {
            return s.x0 >= x0 && s.x1 <= x1 && s.y0 >= y0 && s.y1 <= y1;
        }
    };
    // The cells that the box [minX, maxX] x [minY, maxY] touches.
    static Span spanOf(float minX, float minY, float maxX, float maxY) {
        return {cellOf(minX), cellOf(minY), cellOf(maxX), cellOf(maxY)};
    }
    // The smallest span holding both.
    static Span unite(const Span& a, const Span& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                std::max(a.y1, b.y1)};
    }

    // Makes the cells of `span` exist: a batch of insertions covered first lays the grid out
    // once instead of once for every area that falls outside it.
    void cover(const Span& span) {
        if (span.empty() || (width_ > 0 && window_.holds(span))) return;
        layOut(span);
    }
    void insert(std::uint32_t area, const Span& span);
    void remove(std::uint32_t area, const Span& span);
    // The same as remove(from) then insert(to), touching only the cells that differ.
    void move(std::uint32_t area, const Span& from, const Span& to);

    // Calls visit(area) for every area listed in the cells of `span`, repeats included.
    template <class Visit>
    void forEachIn(const Span& span, Visit&& visit) const {
        const Span s = madeCellsOf(span);
        for (int y = s.y0; y <= s.y1; ++y) {
            const std::vector<std::uint32_t>* row = &cells_[offsetOf(s.x0, y)];
            for (int x = 0; x <= s.x1 - s.x0; ++x)
                for (std::uint32_t area : row[x]) visit(area);
        }
    }

private:
    // floor(v / kCell) clamped to ±kLimit, without a call to floor: floor(c) >= -kLimit
    // exactly when c >= -kLimit, and floor(c) <= kLimit exactly when c < kLimit + 1, so the
    // edges are found before rounding. NaN fails every comparison and lands on an edge too.
    static int cellOf(float v) {
        const float c = v / kCell;
        if (!(c >= -kLimit)) return -kLimit;
        if (!(c < kLimit + 1)) return kLimit;
        const int towardsZero = static_cast<int>(c);  // truncation rounds towards zero
        return c < static_cast<float>(towardsZero) ? towardsZero - 1 : towardsZero;
    }
    void layOut(const Span& span);
    // The part of `span` whose cells exist; with no rows when there is none, so that nothing
    // starts a row beside the made cells.
    Span madeCellsOf(const Span& span) const {
        if (width_ == 0) return {};
        const Span part{std::max(span.x0, window_.x0), std::max(span.y0, window_.y0),
                        std::min(span.x1, window_.x1), std::min(span.y1, window_.y1)};
        return part.empty() ? Span{} : part;
    }
    std::size_t offsetOf(int x, int y) const {
        return static_cast<std::size_t>((y - window_.y0) * width_ + (x - window_.x0));
    }
    std::vector<std::uint32_t>& cell(int x, int y) { return cells_[offsetOf(x, y)]; }

    Span window_;  // the cells that exist
    int width_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_;
};

}  // namespace engine
