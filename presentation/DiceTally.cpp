/*
 * Counts throws and die faces per seat in two tables that record() fills together, so a seat's
 * face counts add up to twice its throws.
 */
#include "presentation/DiceTally.hpp"

#include <cstddef>

namespace game {

namespace {
bool validSeat(int seat) {
    return seat >= 0 && seat < DiceTally::kSeats;
}
bool validFace(int value) {
    return value >= 1 && value <= DiceTally::kFaces;
}
}  // namespace

void DiceTally::record(int seat, int value0, int value1) {
    // The whole throw is refused if either die is out of range, which keeps that sum true.
    if (!validSeat(seat) || !validFace(value0) || !validFace(value1)) return;
    const auto s = static_cast<std::size_t>(seat);
    ++throws_[s];
    countDie(s, value0);
    countDie(s, value1);
}

void DiceTally::countDie(std::size_t seat, int value) {
    ++faces_[seat][static_cast<std::size_t>(value - 1)];
}

int DiceTally::throws(int seat) const {
    return validSeat(seat) ? throws_[static_cast<std::size_t>(seat)] : 0;
}

int DiceTally::count(int seat, int face) const {
    if (!validSeat(seat) || !validFace(face)) return 0;
    return faces_[static_cast<std::size_t>(seat)][static_cast<std::size_t>(face - 1)];
}

// Nine throws are 18 dice, so 3 per face; a bad seat gives 0.
double DiceTally::expectedPerFace(int seat) const {
    return throws(seat) * 2.0 / kFaces;
}

}  // namespace game
