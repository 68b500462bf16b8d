#pragma once

// What the end panel tells about a finished match: who won, where every seat finished, and
// each seat's dice of the match.

#include <array>
#include <string>

#include "presentation/DiceTally.hpp"

namespace game {

struct SeatResult {
    std::string name;
    int avatar = 0;
    int square = -1;    // where the piece stands (-1: it never moved)
    int progress = -1;  // how far along the path that is, comparable between seats
};

struct EndSummary {
    int winner = -1;
    std::array<SeatResult, DiceTally::kSeats> seats;
    DiceTally dice;

    // Seats from first to last place: the winner first, then by progress, further first; equal
    // progress keeps seat order. A winner out of range only leaves the ordering by progress.
    std::array<int, DiceTally::kSeats> ranking() const;
};

}  // namespace game
