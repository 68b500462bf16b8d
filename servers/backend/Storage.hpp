#pragma once

// What the handlers and operator commands need from the database, whichever keeps it: an
// SQLite file (Store) or a PostgreSQL server (PostgresStore). Each call is one transaction,
// committed before it returns; a failure of the database throws StorageError. One Storage
// is shared by the request threads.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "servers/backend/Records.hpp"
#include "servers/backend/StorageError.hpp"

namespace backend {

class Storage {
public:
    virtual ~Storage() = default;

    // Registers a player; a second registration of the same id keeps the first row. A new
    // player starts as a new profile does: 300 coins, only the first avatar and dice set.
    virtual void registerUser(std::string_view id, std::string_view name,
                              std::string_view firstVisit) = 0;
    // The player's row; coins to add are handed out once, so they read as 0 afterwards.
    virtual std::optional<User> takeUser(std::string_view id) = 0;
    virtual std::optional<User> user(std::string_view id) = 0;

    // The updates below return false when no player has the id (nothing is stored then).
    virtual bool setLastVisit(std::string_view id, std::string_view date) = 0;
    virtual bool setCoins(std::string_view id, std::int64_t coins, std::int64_t wins,
                          std::int64_t losses) = 0;
    virtual bool setAssets(std::string_view id, std::int64_t coins, std::int64_t avatar,
                           std::int64_t dice, std::string_view avatarsOwned,
                           std::string_view diceOwned) = 0;
    virtual bool rename(std::string_view id, std::string_view name) = 0;
    virtual bool setCoinsToAdd(std::string_view id, std::int64_t coins) = 0;
    // The whole profile: creates the player when the id is new (its first visit is `today`).
    virtual void updateProfile(const ProfileUpdate& update, std::string_view today) = 0;

    // Whether a player other than `id` carries exactly this name (byte for byte).
    virtual bool nameTakenByOther(std::string_view id, std::string_view name) = 0;
    // `count` distinct names for computer seats at random, none equal to `avoidName`.
    virtual std::vector<ComputerSeat> computerSeats(int count, std::string_view avoidName) = 0;

    // Returns the new message's number.
    virtual std::int64_t addNews(std::string_view text, std::int64_t version) = 0;
    virtual std::optional<News> latestNews() = 0;

    virtual void addReport(const ProblemReport& report) = 0;
    virtual std::vector<ProblemReport> reports() = 0;
};

}  // namespace backend
