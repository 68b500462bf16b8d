#pragma once

// The rows the backend keeps, as the handlers and operator commands see them.

#include <cstdint>
#include <string>

namespace backend {

struct User {
    std::string id;
    std::string name;
    std::int64_t avatar = 0;
    std::int64_t dice = 0;
    std::int64_t coins = 0;
    std::int64_t coinsToAdd = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::string avatarsOwned;
    std::string diceOwned;
    std::string firstVisit;
    std::string lastVisit;
};

// A whole-profile update ("updateuser.php"); the losses never travel in it.
struct ProfileUpdate {
    std::string id;
    std::string name;
    std::int64_t avatar = 0;
    std::int64_t coins = 0;
    std::int64_t dice = 0;
    std::int64_t wins = 0;
    std::string diceOwned;
    std::string avatarsOwned;
};

struct ComputerSeat {
    std::string name;
    std::int64_t avatar = 0;
};

struct News {
    std::int64_t number = 0;
    std::string text;
    std::int64_t version = 0;
};

struct ProblemReport {
    std::int64_t number = 0;
    std::string userId;
    std::string name;
    std::string date;
    std::string time;
    std::string text;
};

}  // namespace backend
