#pragma once

// One room of four clients, all served by one client thread, so that its check needs no lock.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SequenceCheck.hpp"

namespace load {

struct Room {
    static constexpr int kSeats = 4;

    explicit Room(std::string code) : friendCode(std::move(code)) {}

    std::string friendCode;  // of this run alone, so the server puts exactly these four together
    RoomSequenceCheck check{kSeats};
    std::vector<std::uint32_t> sent = std::vector<std::uint32_t>(kSeats, 0);  // per seat
};

}  // namespace load
