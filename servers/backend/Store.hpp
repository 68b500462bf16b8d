#pragma once

// Everything the backend keeps, on one SQLite file: players, names for computer seats, news
// and problem reports. Each call is one transaction, committed (and so on disk) before it
// returns. One Store is shared by the request threads; calls take turns. (PostgresStore
// keeps the same on a PostgreSQL server.)

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "servers/backend/Records.hpp"
#include "servers/backend/Sqlite.hpp"
#include "servers/backend/Storage.hpp"

namespace backend {

class Store : public Storage {
public:
    // Opens the file, creating the tables (and the seed names) when they are missing.
    explicit Store(const std::string& path);

    // Registers a player; a second registration of the same id keeps the first row. A new
    // player starts as a new profile does: 300 coins, only the first avatar and dice set.
    void registerUser(std::string_view id, std::string_view name,
                      std::string_view firstVisit) override;
    // The player's row; coins to add are handed out once, so they read as 0 afterwards.
    std::optional<User> takeUser(std::string_view id) override;
    std::optional<User> user(std::string_view id) override;

    // The updates below return false when no player has the id (nothing is stored then).
    bool setLastVisit(std::string_view id, std::string_view date) override;
    bool setCoins(std::string_view id, std::int64_t coins, std::int64_t wins,
                  std::int64_t losses) override;
    bool setAssets(std::string_view id, std::int64_t coins, std::int64_t avatar, std::int64_t dice,
                   std::string_view avatarsOwned, std::string_view diceOwned) override;
    bool rename(std::string_view id, std::string_view name) override;
    bool setCoinsToAdd(std::string_view id, std::int64_t coins) override;
    // The whole profile: creates the player when the id is new (its first visit is `today`).
    void updateProfile(const ProfileUpdate& update, std::string_view today) override;

    // Whether a player other than `id` carries exactly this name.
    bool nameTakenByOther(std::string_view id, std::string_view name) override;
    // `count` distinct names for computer seats at random, none equal to `avoidName`.
    std::vector<ComputerSeat> computerSeats(int count, std::string_view avoidName) override;

    // Returns the new message's number.
    std::int64_t addNews(std::string_view text, std::int64_t version) override;
    std::optional<News> latestNews() override;

    void addReport(const ProblemReport& report) override;
    std::vector<ProblemReport> reports() override;

private:
    void createSchema();
    std::optional<User> readUser(std::string_view id);

    std::mutex mutex_;
    Database db_;
};

}  // namespace backend
