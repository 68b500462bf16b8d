/*
 * Checks which cells CellGrid::spanOf gives for coordinates, and which areas those cells list
 * after inserts, moves, removals and growth. Spans include both their end cells, and a cell is
 * half a unit wide. The tests hand an area's old span back to move and remove, then look at the
 * cells through two helpers, one that keeps repeats and one that folds them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/CellGrid.hpp"

using namespace engine;

namespace {
// What the cells of `span` list, repeats kept, in order.
std::vector<std::uint32_t> listed(const CellGrid& grid, const CellGrid::Span& span) {
    // An area comes up once for each cell of the span that lists it, so repeats reveal a double
    // entry. Sorting makes the result independent of the order in which cells are visited.
    std::vector<std::uint32_t> out;
    grid.forEachIn(span, [&](std::uint32_t area) { out.push_back(area); });
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<std::uint32_t> near(const CellGrid& grid, const CellGrid::Span& span) {
    std::vector<std::uint32_t> out = listed(grid, span);
    // unique drops only neighbouring repeats, which suffices because listed() has sorted them.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
CellGrid::Span cellAt(int x, int y) {
    return {x, y, x, y};
}
}  // namespace

TEST(CellGridTest, AreasAreFoundWhereTheirCellsAreAfterTheGridGrows) {
    CellGrid grid;
    // Straddles the origin: -0.2 falls in cell -1 and 0.2 in cell 0, so the area lies in four
    // cells.
    const auto home = CellGrid::spanOf(-0.2f, -0.2f, 0.2f, 0.2f);
    grid.insert(1, home);
    // Far enough to make the grid lay itself out again, on either side.
    const auto east = CellGrid::spanOf(40, 0, 41, 1);
    const auto south = CellGrid::spanOf(-1, -60, 0, -59);
    grid.insert(2, east);
    grid.insert(3, south);
    EXPECT_EQ(near(grid, home), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(near(grid, east), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(near(grid, CellGrid::spanOf(-0.1f, -59.5f, 0.1f, 0.1f)),
              (std::vector<std::uint32_t>{1, 3}));

    grid.remove(1, home);
    EXPECT_TRUE(near(grid, home).empty());
    EXPECT_TRUE(near(grid, CellGrid::spanOf(-500, -500, -499, -499)).empty())
        << "cells never made hold nothing";
    EXPECT_TRUE(near(grid, CellGrid::spanOf(200, -0.2f, 201, 0.2f)).empty())
        << "nor do those beside the made ones, in the same rows";
}

TEST(CellGridTest, FarAndBrokenCoordinatesShareTheEdgeCells) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Cells round down, not towards zero: -0.01 is in cell -1, and 0.5 already begins cell 1. NaN
    // goes to the low edge.
    struct Case {
        float min, max;
        int cell0, cell1;
    } cases[] = {
        {0.0f, 0.49f, 0, 0},
        {-0.01f, 0.5f, -1, 1},
        {1e9f, 1e9f, CellGrid::kLimit, CellGrid::kLimit},
        {-inf, -1e9f, -CellGrid::kLimit, -CellGrid::kLimit},
        {nan, nan, -CellGrid::kLimit, -CellGrid::kLimit},
    };
    for (const Case& c : cases) {
        const auto span = CellGrid::spanOf(c.min, 0, c.max, 0);
        EXPECT_EQ(span.x0, c.cell0) << c.min;
        EXPECT_EQ(span.x1, c.cell1) << c.max;
    }
    CellGrid grid;
    // Both this span and the one asked for below are clamped to kLimit in x, so they share a cell
    // without overlapping.
    grid.insert(7, CellGrid::spanOf(1e9f, 0, 2e9f, 0));
    EXPECT_EQ(near(grid, CellGrid::spanOf(3e9f, 0, 3e9f, 0)), (std::vector<std::uint32_t>{7}))
        << "a candidate only: the exact test decides";
}

TEST(CellGridTest, AMoveListsTheAreaOnceInEachCellOfItsNewSpanAndNowhereElse) {
    CellGrid grid;
    const auto from = CellGrid::spanOf(0.1f, 0.1f, 0.9f, 0.9f);  // cells 0..1 x 0..1
    const auto to = CellGrid::spanOf(0.6f, 0.1f, 1.4f, 0.9f);    // cells 1..2 x 0..1
    grid.insert(1, from);
    grid.insert(2, from);
    // Column 0 is left, column 1 kept and column 2 entered. Area 2 stays behind to show that its
    // entries are untouched.
    grid.move(1, from, to);
    EXPECT_EQ(listed(grid, cellAt(0, 0)), (std::vector<std::uint32_t>{2})) << "a cell left";
    EXPECT_EQ(listed(grid, cellAt(1, 1)), (std::vector<std::uint32_t>{1, 2})) << "a cell kept";
    EXPECT_EQ(listed(grid, cellAt(2, 0)), (std::vector<std::uint32_t>{1})) << "a cell entered";

    // Out past the cells made so far, which lays the grid out again, and back.
    const auto far = CellGrid::spanOf(30, -30, 30.4f, -29.6f);
    grid.move(1, to, far);
    grid.move(1, far, from);
    EXPECT_TRUE(listed(grid, far).empty());
    EXPECT_TRUE(listed(grid, cellAt(2, 0)).empty());
    // The span has 2 x 2 cells, hence four entries for each area; a fifth would be a leftover or a
    // double.
    EXPECT_EQ(listed(grid, from), (std::vector<std::uint32_t>{1, 1, 1, 1, 2, 2, 2, 2}));

    grid.remove(2, from);
    grid.move(1, from, CellGrid::Span{});
    EXPECT_TRUE(listed(grid, from).empty()) << "moving to no cells takes it out";
}
