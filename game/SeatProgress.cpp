#include "game/SeatProgress.hpp"

#include <algorithm>

#include "game/board/BoardRules.hpp"

namespace game {

int pathProgress(const BoardData* board, int square, int endpoint) {
    if (square < 0) return -1;
    if (isBranchSquare(square)) {
        const BranchInfo info = branchInfo(board, square);
        // A branch square the board does not know: on the way, but how far is unknown.
        if (info.base == square) return 0;
        return std::min(info.base + info.stepsFromBase, endpoint);
    }
    return std::min(square, endpoint);
}

}  // namespace game
