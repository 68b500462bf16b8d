#pragma once

// Everything the backend keeps, on a PostgreSQL server: the same tables and answers as the
// SQLite Store. Every text a player or an operator sends is kept as BYTEA, byte for byte:
// PostgreSQL refuses invalid UTF-8 in TEXT columns, and players send whatever bytes they
// like, which the SQLite file keeps as they are. Each call is one statement or transaction,
// committed with synchronous_commit on before it returns. The request threads share a few
// connections (PgPool); a call that finds its connection broken connects again.

#include <string>

#include "servers/backend/PgPool.hpp"
#include "servers/backend/Storage.hpp"

namespace backend {

class PostgresStore : public Storage {
public:
    // Connects to a libpq connection URI (postgresql://…), creating the tables (and the seed
    // names) when they are missing; up to `connections` calls run at once. Throws
    // StorageError when the server cannot be reached.
    PostgresStore(const std::string& address, int connections);

    void registerUser(std::string_view id, std::string_view name,
                      std::string_view firstVisit) override;
    std::optional<User> takeUser(std::string_view id) override;
    std::optional<User> user(std::string_view id) override;

    bool setLastVisit(std::string_view id, std::string_view date) override;
    bool setCoins(std::string_view id, std::int64_t coins, std::int64_t wins,
                  std::int64_t losses) override;
    bool setAssets(std::string_view id, std::int64_t coins, std::int64_t avatar, std::int64_t dice,
                   std::string_view avatarsOwned, std::string_view diceOwned) override;
    bool rename(std::string_view id, std::string_view name) override;
    bool setCoinsToAdd(std::string_view id, std::int64_t coins) override;
    void updateProfile(const ProfileUpdate& update, std::string_view today) override;

    bool nameTakenByOther(std::string_view id, std::string_view name) override;
    std::vector<ComputerSeat> computerSeats(int count, std::string_view avoidName) override;

    std::int64_t addNews(std::string_view text, std::int64_t version) override;
    std::optional<News> latestNews() override;

    void addReport(const ProblemReport& report) override;
    std::vector<ProblemReport> reports() override;

private:
    void createSchema();

    PgPool pool_;
};

}  // namespace backend
