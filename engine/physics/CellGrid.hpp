#pragma once

// The broad phase of the trigger contacts: square cells, each listing the areas whose bounds
// cover it. The cells are kept in one row-major block over a window of cell coordinates that
// grows to take in every area, so a cell is found by arithmetic instead of by hashing (a
// moved piece looks at nine cells three times per frame).
//
// Coordinates far out are clamped to the edge cells: the grid only proposes candidates, which
// are then tested exactly, so a crowded edge costs time but never changes a contact.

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
    };
    // The cells that the box [minX, maxX] x [minY, maxY] touches.
    static Span spanOf(float minX, float minY, float maxX, float maxY);

    void insert(std::uint32_t area, const Span& span);
    void remove(std::uint32_t area, const Span& span);
    // Appends the areas listed in the cells of `span`, repeats included.
    void collect(const Span& span, std::vector<std::uint32_t>& out) const;

private:
    static int cellOf(float v);
    void cover(const Span& span);
    std::vector<std::uint32_t>& cell(int x, int y);
    const std::vector<std::uint32_t>* findCell(int x, int y) const;

    Span window_;  // the cells that exist
    int width_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_;
};

}  // namespace engine
