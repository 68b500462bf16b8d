#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "game/board/BoardRules.hpp"
#include "game/board/wapoint.hpp"

using namespace game;

namespace {

struct NeighbourCase {
    int id;
    items item;
    int posNumber, reverspos;
    bool forward;
    std::optional<int> expected;
    const char* why;
};

}  // namespace

TEST(BoardRulesTest, NeighbourRule) {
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
        wapoint square;
        square.id = c.id;
        square.item = c.item;
        square.posNumber = c.posNumber;
        square.reverspos = c.reverspos;
        EXPECT_EQ(nextSquareNumber(square, c.forward), c.expected) << c.why;
    }
}

TEST(BoardRulesTest, FacingTable) {
    struct Case {
        int map, square;
        std::optional<bool> right;
    };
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
        // Other maps keep the figure's facing.
        {3, 5, std::nullopt},
        {-1, 5, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(facesRight(c.map, c.square), c.right)
            << "map " << c.map << " square " << c.square;
}

TEST(BoardRulesTest, BranchTables) {
    struct Case {
        int map, square;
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
        {5, 1001, {1000, 1001, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(branchInfo(c.map, c.square), c.info) << "map " << c.map << " square " << c.square;

    EXPECT_EQ(branchSquares(0).size(), 3u);
    EXPECT_EQ(branchSquares(1).size(), 3u);
    EXPECT_EQ(branchSquares(2).size(), 10u);
    EXPECT_TRUE(branchSquares(3).empty());
}

TEST(BoardRulesTest, NeverSwappedSquaresFollowTheSceneName) {
    struct Case {
        const char* scene;
        int square;
        bool unswappable;
    };
    const Case cases[] = {
        {"GameScene_0", 77, true}, {"GameScene_0", 87, true},  {"GameScene_0", 51, false},
        {"GameScene_1", 51, true}, {"GameScene_1", 82, true},  {"GameScene_1", 77, false},
        {"GameScene_2", 56, true}, {"GameScene_2", 77, true},  {"GameScene_2", 87, false},
        {"MainMenu", 77, false},   {"GameScene_3", 77, false}, {"", 56, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUnswappableSquare(c.scene, c.square), c.unswappable)
            << c.scene << " square " << c.square;
}

TEST(BoardRulesTest, MapNumbers) {
    EXPECT_EQ(coinsToEnterOnline(0), 100);
    EXPECT_EQ(coinsToEnterOnline(1), 5000);
    EXPECT_EQ(coinsToEnterOnline(2), 10000);
    EXPECT_EQ(coinsToEnterOnline(3), std::numeric_limits<int>::max()) << "no map, no entry";
    EXPECT_EQ(gameSceneName(2), "GameScene_2");
}
