#include "game/board/BoardRules.hpp"

#include <algorithm>
#include <limits>

#include "game/board/wapoint.hpp"

namespace game {

namespace {

struct SquareRange {
    int first, last;
    bool contains(int square) const { return square >= first && square <= last; }
};

constexpr int kNoLimit = std::numeric_limits<int>::max();

// The rows of each map that pieces walk rightwards; they alternate with leftward rows.
constexpr SquareRange kRightwardsMap0[] = {{0, 17}, {34, 55}, {78, 100}};
constexpr SquareRange kRightwardsMap1[] = {{14, 32}, {38, 48}, {82, kNoLimit}};
constexpr SquareRange kRightwardsMap2[] = {{0, 10}, {28, 34}, {41, 60}, {67, 73}, {84, kNoLimit}};

constexpr BranchSquare kBranchesMap0[] = {
    {1001, {50, 50, 1}},
    {1002, {1001, 50, 2}},
    {1003, {25, 25, 1}},
};
constexpr BranchSquare kBranchesMap1[] = {
    {1001, {15, 15, 1}},
    {1002, {1001, 15, 2}},
    {1003, {1002, 15, 3}},
};
constexpr BranchSquare kBranchesMap2[] = {
    {1001, {20, 20, 1}},   {1002, {47, 47, 1}},   {1003, {1002, 47, 2}}, {1004, {1003, 47, 3}},
    {1005, {1004, 47, 4}}, {1006, {1005, 47, 5}}, {1007, {79, 79, 1}},   {1008, {1007, 79, 2}},
    {1009, {1008, 79, 3}}, {1010, {14, 14, 1}},
};

std::span<const SquareRange> rightwardRows(int mapid) {
    switch (mapid) {
        case 0:
            return kRightwardsMap0;
        case 1:
            return kRightwardsMap1;
        case 2:
            return kRightwardsMap2;
        default:
            return {};
    }
}

}  // namespace

std::string gameSceneName(int mapid) {
    return "GameScene_" + std::to_string(mapid);
}

std::optional<int> nextSquareNumber(const wapoint& square, bool forward) {
    return nextSquareNumber(square.id, square.item, square.posNumber, square.reverspos, forward);
}

std::optional<int> nextSquareNumber(std::int32_t id, items item, std::int32_t posNumber,
                                    std::int32_t reverspos, bool forward) {
    if (id >= kFirstSquareWithoutSuccessor && id <= kLastSquareWithoutSuccessor) return {};
    if (item == items::cutWayPoint) return forward ? posNumber : reverspos;
    const long long next = static_cast<long long>(id) + (forward ? 1 : -1);
    if (next > std::numeric_limits<std::int32_t>::max() ||
        next < std::numeric_limits<std::int32_t>::min())
        return {};
    return static_cast<int>(next);
}

std::optional<bool> facesRight(int mapid, int square) {
    if (mapid < 0 || mapid >= kMapCount) return {};
    const auto rows = rightwardRows(mapid);
    return std::any_of(rows.begin(), rows.end(),
                       [square](const SquareRange& r) { return r.contains(square); });
}

std::span<const BranchSquare> branchSquares(int mapid) {
    switch (mapid) {
        case 0:
            return kBranchesMap0;
        case 1:
            return kBranchesMap1;
        case 2:
            return kBranchesMap2;
        default:
            return {};
    }
}

BranchInfo branchInfo(int mapid, int square) {
    for (const BranchSquare& b : branchSquares(mapid))
        if (b.square == square) return b.info;
    return {square - 1, square, 0};
}

std::optional<std::array<int, 2>> unswappableSquares(std::string_view sceneName) {
    if (sceneName == "GameScene_0") return std::array{77, 87};
    if (sceneName == "GameScene_1") return std::array{51, 82};
    if (sceneName == "GameScene_2") return std::array{56, 77};
    return {};
}

bool isUnswappableSquare(std::string_view sceneName, int square) {
    const auto squares = unswappableSquares(sceneName);
    return squares && std::find(squares->begin(), squares->end(), square) != squares->end();
}

int coinsToEnterOnline(int mapid) {
    switch (mapid) {
        case 0:
            return 100;
        case 1:
            return 5000;
        case 2:
            return 10000;
        default:
            return std::numeric_limits<int>::max();
    }
}

}  // namespace game
