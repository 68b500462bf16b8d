/*
 * Answers how squares connect, which way figures face and what a map costs to enter, keeping no
 * state between calls. The nextSquareNumber overloads end in one shared rule, and branchSquares
 * applies that same rule backwards to place the side branches, so walking and placement agree.
 * branchInfo looks up one square in that result.
 */
#include "game/board/BoardRules.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/board/wapoint.hpp"

namespace game {

std::string gameSceneName(int mapid) {
    return "GameScene_" + std::to_string(mapid);
}

std::optional<int> nextSquareNumber(const wapoint& square, bool forward) {
    return nextSquareNumber(square.id, square.item, square.posNumber, square.reverspos, forward);
}

std::optional<int> nextSquareNumber(const SquareData& square, bool forward) {
    return nextSquareNumber(square.id, static_cast<items>(square.item), square.posNumber,
                            square.reverspos, forward);
}

// The gap from 100 to 999 is tested first, so even a cutWayPoint square there leads nowhere. The
// result is not checked against a board: 0 backwards gives -1.
std::optional<int> nextSquareNumber(std::int32_t id, items item, std::int32_t posNumber,
                                    std::int32_t reverspos, bool forward) {
    if (id >= kFirstSquareWithoutSuccessor && id <= kLastSquareWithoutSuccessor) return {};
    if (item == items::cutWayPoint) return forward ? posNumber : reverspos;
    // Widened so that stepping past the largest or smallest int32 is detected instead of
    // overflowing.
    const long long next = static_cast<long long>(id) + (forward ? 1 : -1);
    if (next > std::numeric_limits<std::int32_t>::max() ||
        next < std::numeric_limits<std::int32_t>::min())
        return {};
    return static_cast<int>(next);
}

std::optional<bool> facesRight(const BoardData* board, int square) {
    if (!board) return {};
    // With a board the answer is definite: a square in no row gives false, not an empty result.
    return std::any_of(board->facingRight.begin(), board->facingRight.end(),
                       [square](const SquareRow& r) { return r.contains(square); });
}

// Say 1000 is a cutWayPoint with reverspos 30, and 1001 follows it. Walking from 1001 collects
// 1001 and 1000, then reaches 30. Placing in reverse gives 1000 {30, 30, 1} and 1001 {1000, 30,
// 2}. Squares already placed or known broken end later walks early.
std::map<int, BranchInfo> branchSquares(const BoardData& board) {
    std::unordered_map<int, const SquareData*> byNumber;
    for (const SquareData& s : board.squares) byNumber.emplace(s.id, &s);
    std::map<int, BranchInfo> found;
    std::unordered_set<int> broken;
    for (const SquareData& first : board.squares) {
        if (!isBranchSquare(first.id)) continue;
        // Walk back until a square already placed, the main path, or a break; then place
        // every square walked over, nearest the main path first.
        std::vector<int> way;
        std::unordered_set<int> onWay;
        std::optional<BranchInfo> reached;  // of the square the walk stopped behind
        int at = first.id;
        while (true) {
            if (auto known = found.find(at); known != found.end()) {
                reached = known->second;
                // The stored record names the square before `at`, but the next square out has `at`
                // itself behind it.
                reached->predecessor = at;
                break;
            }
            auto square = byNumber.find(at);
            // A failed insert means the walk has come back to a square it already passed, so a
            // loop ends here instead of running forever.
            if (broken.count(at) || !onWay.insert(at).second || square == byNumber.end()) break;
            way.push_back(at);
            const auto back = nextSquareNumber(*square->second, false);
            if (!back) break;
            if (!isBranchSquare(*back)) {
                if (*back >= 0 && *back <= board.endpoint) reached = BranchInfo{*back, *back, 0};
                break;
            }
            at = *back;
        }
        for (auto it = way.rbegin(); it != way.rend(); ++it) {
            // Without a main-path square at the end, everything walked over is marked broken,
            // including squares that merely lead into a loop.
            if (!reached) {
                broken.insert(*it);
                continue;
            }
            const BranchInfo here{reached->predecessor, reached->base, reached->stepsFromBase + 1};
            found.emplace(*it, here);
            reached = BranchInfo{*it, here.base, here.stepsFromBase};
        }
    }
    return found;
}

// Square 12 on the main path gives {11, 12, 0}; a branch square with a broken way back gets the
// same plain form. The branch map is rebuilt on each call for a branch square, so code asking
// about many squares does better to call branchSquares once.
BranchInfo branchInfo(const BoardData* board, int square) {
    const BranchInfo plain{square - 1, square, 0};
    if (!board || !isBranchSquare(square)) return plain;
    const auto branches = branchSquares(*board);
    const auto it = branches.find(square);
    return it == branches.end() ? plain : it->second;
}

bool isUnswappableSquare(const BoardData* board, int square) {
    return board && std::find(board->neverSwapped.begin(), board->neverSwapped.end(), square) !=
                        board->neverSwapped.end();
}

// A map number needs its own case here, or it falls to the default and cannot be entered.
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
