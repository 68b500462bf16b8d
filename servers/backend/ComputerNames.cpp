/*
 * Holds a fixed table of 46 computer seats and hands it out as a read-only view. Avatars 1 to 10
 * appear three times, 11 to 18 twice.
 */
#include "servers/backend/ComputerNames.hpp"

#include <array>

namespace backend {

namespace {

// Invented person-like names; every avatar index 1 to 18 comes up more than once.
const std::array kNames = std::to_array<ComputerSeat>({
    {"Arvin", 1},   {"Darya", 2},  {"Kian", 3},    {"Nika", 4},     {"Soren", 5},    {"Tala", 6},
    {"Milo", 7},    {"Leila", 8},  {"Rostam", 9},  {"Yasna", 10},   {"Bahar", 11},   {"Omid", 12},
    {"Shirin", 13}, {"Kaveh", 14}, {"Parisa", 15}, {"Dariush", 16}, {"Mina", 17},    {"Farid", 18},
    {"Roxana", 1},  {"Babak", 2},  {"Sahar", 3},   {"Nima", 4},     {"Ladan", 5},    {"Payam", 6},
    {"Elham", 7},   {"Arash", 8},  {"Golnar", 9},  {"Behzad", 10},  {"Setareh", 11}, {"Ramin", 12},
    {"Jasper", 13}, {"Ines", 14},  {"Teodor", 15}, {"Marisol", 16}, {"Emil", 17},    {"Noor", 18},
    {"Anselm", 1},  {"Liv", 2},    {"Oskar", 3},   {"Zeynep", 4},   {"Hugo", 5},     {"Amara", 6},
    {"Felix", 7},   {"Ilona", 8},  {"Rafael", 9},  {"Maren", 10},
});

}  // namespace

// The span refers to the static table and copies nothing. Do not call this from another file's
// static initialiser, which may run before the table is filled.
std::span<const ComputerSeat> seedComputerNames() {
    return kNames;
}

}  // namespace backend
