/*
 * Checks the rules that answer questions about a board: which square comes next, which way a
 * figure faces, where a branch hangs, which squares are exempt from swapping and what a map costs
 * to enter. Most tests are tables run against the three shipped boards, so a change in a board
 * file can break them as well as a change in the rules. Hand-built squares and boards cover what
 * the shipped maps do not contain, such as branches that loop. Several tests also pass a null
 * board, for which the rules have defined answers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "BoardFiles.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/wapoint.hpp"

using namespace game;

namespace {

// The boards are loaded once, on the first call, and live until the program ends, so the tests may
// hand their addresses to the rules. The map number indexes the array directly and must be 0 to 2.
const BoardData& shipped(int mapid) {
    static const BoardData maps[] = {gametest::loadBoard(0), gametest::loadBoard(1),
                                     gametest::loadBoard(2)};
    return maps[mapid];
}

struct NeighbourCase {
    int id;
    items item;
    int posNumber, reverspos;
    bool forward;
    // Empty means there is no neighbour at all. That differs from -1, which is the plain result of
    // counting back from square 0 and is left for a later lookup to miss.
    std::optional<int> expected;
    const char* why;
};

}  // namespace

TEST(BoardRulesTest, NeighbourRule) {
    // The order of the rules matters where they overlap: square 555 is a junction with valid
    // targets, yet its number lies in 100 to 999, and that is decided first.
    const NeighbourCase cases[] = {
        {10, items::normal, 0, 0, true, 11, "forward counts up"},
        {10, items::normal, 0, 0, false, 9, "backward counts down"},
        {0, items::normal, 0, 0, false, -1, "before square 0 is no square"},
        {99, items::ladder, 0, 0, true, 100, "99 still has a successor"},
        {100, items::normal, 0, 0, true, std::nullopt, "100 has no successor"},
        {100, items::normal, 0, 0, false, std::nullopt, "nor a predecessor"},
        {555, items::cutWayPoint, 1001, 50, true, std::nullopt, "100..999 wins over a junction"},
        {999, items::normal, 0, 0, true, std::nullopt, "999 is the last such number"},
        {1000, items::normal, 0, 0, true, 1001, "branch numbers count again"},
        {1001, items::cutWayPoint, 1002, 50, true, 1002, "junction forward: posNumber"},
        {1001, items::cutWayPoint, 1002, 50, false, 50, "junction backward: reverspos"},
        {50, items::cutWay, 1001, 0, true, 51, "a cutWay passed over counts on"},
        {50, items::cutWay, 1001, 0, false, 49, "and back"},
        {7, static_cast<items>(40), 3, 3, true, 8, "an unknown kind counts like normal"},
        {std::numeric_limits<int>::max(), items::normal, 0, 0, true, std::nullopt,
         "no wrap-around past the largest number"},
    };
    for (const NeighbourCase& c : cases) {
        // A new square per case, so no field carries over from the case before.
        wapoint square;
        square.id = c.id;
        square.item = c.item;
        square.posNumber = c.posNumber;
        square.reverspos = c.reverspos;
        EXPECT_EQ(nextSquareNumber(square, c.forward), c.expected) << c.why;
    }
}

// The shipped boards hold each map's rows; these are the rows the maps are drawn with.
TEST(BoardRulesTest, FacingTable) {
    struct Case {
        int map, square;
        // Optional to match the rule's return type: a loaded board gives true or false, and empty
        // is kept for having no board.
        std::optional<bool> right;
    };
    // The cases sit in pairs on both sides of a turn, such as 17 and 18, because a row that is off
    // by one shows up just there.
    const Case cases[] = {
        // Map 0: rows turn after 17, 33, 55 and 77; branch squares face left.
        {0, 0, true},
        {0, 17, true},
        {0, 18, false},
        {0, 33, false},
        {0, 34, true},
        {0, 55, true},
        {0, 56, false},
        {0, 77, false},
        {0, 78, true},
        {0, 100, true},
        {0, 1001, false},
        {0, -1, false},
        // Map 1: everything above 81, branch squares included, faces right.
        {1, 0, false},
        {1, 13, false},
        {1, 14, true},
        {1, 32, true},
        {1, 33, false},
        {1, 37, false},
        {1, 38, true},
        {1, 48, true},
        {1, 49, false},
        {1, 81, false},
        {1, 82, true},
        {1, 1001, true},
        // Map 2.
        {2, 0, true},
        {2, 10, true},
        {2, 11, false},
        {2, 27, false},
        {2, 28, true},
        {2, 34, true},
        {2, 35, false},
        {2, 40, false},
        {2, 41, true},
        {2, 60, true},
        {2, 61, false},
        {2, 66, false},
        {2, 67, true},
        {2, 73, true},
        {2, 74, false},
        {2, 83, false},
        {2, 84, true},
        {2, 1005, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(facesRight(&shipped(c.map), c.square), c.right)
            << "map " << c.map << " square " << c.square;
    EXPECT_EQ(facesRight(nullptr, 5), std::nullopt)
        << "without a board the figure keeps its facing";
}

// A branch square's place comes from walking back from it; on the shipped boards that gives
// each map's branch table.
TEST(BoardRulesTest, BranchTables) {
    struct Case {
        int map, square;
        // The three values are the square one step back, the main-path square the branch hangs
        // from, and the number of steps to it. Square 1002 on map 0 steps back to 1001 and then to
        // 50, giving 1001, 50 and 2.
        BranchInfo info;
    };
    const Case cases[] = {
        {0, 1001, {50, 50, 1}},
        {0, 1002, {1001, 50, 2}},
        {0, 1003, {25, 25, 1}},
        {1, 1001, {15, 15, 1}},
        {1, 1002, {1001, 15, 2}},
        {1, 1003, {1002, 15, 3}},
        {2, 1001, {20, 20, 1}},
        {2, 1002, {47, 47, 1}},
        {2, 1003, {1002, 47, 2}},
        {2, 1004, {1003, 47, 3}},
        {2, 1005, {1004, 47, 4}},
        {2, 1006, {1005, 47, 5}},
        {2, 1007, {79, 79, 1}},
        {2, 1008, {1007, 79, 2}},
        {2, 1009, {1008, 79, 3}},
        {2, 1010, {14, 14, 1}},
        // Everything else steps back by one and is its own base.
        {0, 30, {29, 30, 0}},
        {0, 1004, {1003, 1004, 0}},
        {1, 1004, {1003, 1004, 0}},
        {2, 0, {-1, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(branchInfo(&shipped(c.map), c.square), c.info)
            << "map " << c.map << " square " << c.square;
    // Falls back to the same answer as an ordinary square: one back, its own base, zero steps.
    EXPECT_EQ(branchInfo(nullptr, 1001), (BranchInfo{1000, 1001, 0})) << "no board, no branches";

    // The tables above list chosen squares; the totals show that no further square counts as a
    // branch.
    EXPECT_EQ(branchSquares(shipped(0)).size(), 3u);
    EXPECT_EQ(branchSquares(shipped(1)).size(), 3u);
    EXPECT_EQ(branchSquares(shipped(2)).size(), 10u);
}

// Ways back that break off or loop give no place; squares on the way are placed once, however
// the squares are listed.
TEST(BoardRulesTest, BranchWaysBackThatBreakOffAreNotBranches) {
    BoardData board;
    // A low end square lets the way back to 40 below fail for lying past the end, while 5 is still
    // on the main path.
    board.endpoint = 20;
    auto add = [&](int id, items item, int posNumber = 0, int reverspos = 0) {
        // The zeros fill the prize and the position, which play no part in finding branches.
        board.squares.push_back({id, static_cast<int>(item), 0, posNumber, reverspos, 0, 0});
    };
    // The branch is listed from its far end, so placing 1003 depends on two squares that come
    // later in the list.
    add(1003, items::normal);                   // back to 1002
    add(1002, items::normal);                   // back to 1001
    add(1001, items::cutWayPoint, 1002, 5);     // back to 5 on the main path
    add(1011, items::cutWayPoint, 1012, 1012);  // back to 1012 ...
    add(1012, items::cutWayPoint, 1011, 1011);  // ... and round again
    add(1021, items::cutWayPoint, 1022, 500);   // back to a square with no successor
    add(1031, items::cutWayPoint, 1032, 40);    // back past the end square
    add(1041, items::normal);                   // back to 1040, which is not there
    const auto branches = branchSquares(board);
    // Just 1001 to 1003 are placed. The two that loop and the three with a broken way back are
    // left out entirely.
    EXPECT_EQ(branches.size(), 3u);
    EXPECT_EQ(branchInfo(&board, 1001), (BranchInfo{5, 5, 1}));
    EXPECT_EQ(branchInfo(&board, 1002), (BranchInfo{1001, 5, 2}));
    EXPECT_EQ(branchInfo(&board, 1003), (BranchInfo{1002, 5, 3}));
    // Squares that could not be placed get the ordinary answer, for example 1010, 1011 and 0 for
    // square 1011.
    for (int broken : {1011, 1012, 1021, 1031, 1041})
        EXPECT_EQ(branchInfo(&board, broken), (BranchInfo{broken - 1, broken, 0})) << broken;
}

TEST(BoardRulesTest, NeverSwappedSquaresAreTheBoards) {
    struct Case {
        int map, square;
        bool unswappable;
    };
    // Squares 51, 77 and 87 appear with both answers, which shows that the list belongs to the map
    // and not to the number.
    const Case cases[] = {
        {0, 77, true},  {0, 87, true}, {0, 51, false}, {1, 51, true},  {1, 82, true},
        {1, 77, false}, {2, 56, true}, {2, 77, true},  {2, 87, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUnswappableSquare(&shipped(c.map), c.square), c.unswappable)
            << "map " << c.map << " square " << c.square;
    // Square 77 is on the list of maps 0 and 2, but without a board there is no list to look in.
    EXPECT_FALSE(isUnswappableSquare(nullptr, 77));
}

TEST(BoardRulesTest, MapNumbers) {
    EXPECT_EQ(coinsToEnterOnline(0), 100);
    EXPECT_EQ(coinsToEnterOnline(1), 5000);
    EXPECT_EQ(coinsToEnterOnline(2), 10000);
    // The largest int works as a price that no smaller balance reaches, so callers need no
    // separate check for an unknown map.
    EXPECT_EQ(coinsToEnterOnline(3), std::numeric_limits<int>::max()) << "no map, no entry";
    EXPECT_EQ(gameSceneName(2), "GameScene_2");
}
