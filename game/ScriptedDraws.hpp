#pragma once

// Outcomes of the draws that decide a match, given in advance by a scenario: the random
// square's outcome, the swap partner and the computer's die where its rule leaves it to chance.
// Each kind is taken in order at its draw; a scripted value stands in for the draw, so the
// random source is not consumed for it. Once a kind runs out, its draws come from the random
// source again.

#include <deque>
#include <optional>

namespace game {

// What the random square does: an extra throw, or steps forward (positive) or back (negative).
struct RandomOutcome {
    bool extraThrow = false;
    int steps = 0;  // 1 to 5 forward, -5 to -1 back; 0 with an extra throw
};

class ScriptedDraws {
public:
    std::deque<RandomOutcome> random;
    std::deque<int> swapPartner;  // seat numbers
    std::deque<int> computerDie;  // 0 or 1

    template <class T>
    static std::optional<T> take(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

}  // namespace game
