#pragma once

// The names and avatars a new database starts with for the computer seats of online rooms.

#include <span>

#include "servers/backend/Records.hpp"

namespace backend {

std::span<const ComputerSeat> seedComputerNames();

}  // namespace backend
