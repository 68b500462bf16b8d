#pragma once

// How often each face came up for each seat over a match, both dice of every throw. Shown on
// the end panel beside the count fair dice would give, so players can see the dice are fair.

#include <array>
#include <cstddef>

namespace game {

class DiceTally {
public:
    static constexpr int kSeats = 4;
    static constexpr int kFaces = 6;

    // One throw of `seat`: both values. Seats and values out of range are not counted.
    void record(int seat, int value0, int value1);

    int throws(int seat) const;              // throws of the seat (two dice each)
    int count(int seat, int face) const;     // dice of the seat that showed `face` (1 to 6)
    double expectedPerFace(int seat) const;  // what fair dice give each face: 2 × throws / 6

private:
    void countDie(std::size_t seat, int value);
    std::array<std::array<int, kFaces>, kSeats> faces_{};
    std::array<int, kSeats> throws_{};
};

}  // namespace game
