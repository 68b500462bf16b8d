/*
 * Sorts the seats by a key that puts the winner ahead of any progress.
 */
#include "presentation/EndSummary.hpp"

#include <algorithm>
#include <cstddef>

namespace game {

std::array<int, DiceTally::kSeats> EndSummary::ranking() const {
    std::array<int, DiceTally::kSeats> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // false sorts before true and progress is negated: winner 2 with progress 10, 30, 5, 30 gives
    // 2, 1, 3, 0.
    auto key = [this](int s) {
        const bool won = s == winner;
        return std::pair{!won, -seats[static_cast<std::size_t>(s)].progress};
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

}  // namespace game
