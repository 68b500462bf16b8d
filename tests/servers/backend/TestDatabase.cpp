/*
 * Gives a test one way to query the database behind a backend, whether SQLite or PostgreSQL. The
 * two factories hand out a TestDatabase that holds nothing but an address; each column call then
 * opens the SQLite file anew, or passes the address on to PostgresServer. The remaining functions
 * name the store for GoogleTest and read from the environment whether PostgreSQL tests may be
 * skipped.
 */
#include "TestDatabase.hpp"

#include <sqlite3.h>

#include <cstdlib>

#include "PostgresServer.hpp"

namespace backendtest {

namespace {

class SqliteDatabase : public TestDatabase {
public:
    explicit SqliteDatabase(std::string file) : file_(std::move(file)) {}

    std::string address() const override { return file_; }

    std::vector<std::string> column(const std::string& sql,
                                    const std::vector<std::string>& params) const override {
        std::vector<std::string> values;
        sqlite3* db = nullptr;
        // Without SQLITE_OPEN_CREATE a file that does not exist yet is a test failure here, not a
        // new empty database.
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file_;
            // SQLite usually hands back a handle even when opening fails, and that has to be
            // released too.
            sqlite3_close(db);
            return values;
        }
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            // SQLite numbers parameters from 1 in the order their names first appear in the query,
            // so $1 must be written before $2.
            for (std::size_t i = 0; i < params.size(); ++i)
                sqlite3_bind_text(s, static_cast<int>(i + 1), params[i].data(),
                                  static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW) {
                // An SQL NULL comes back as a null pointer with length 0 and becomes an empty
                // string.
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                values.emplace_back(text ? text : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            }
        } else {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return values;
    }

private:
    std::string file_;
};

class PostgresDatabase : public TestDatabase {
public:
    explicit PostgresDatabase(std::string address) : address_(std::move(address)) {}

    std::string address() const override { return address_; }

    std::vector<std::string> column(const std::string& sql,
                                    const std::vector<std::string>& params) const override {
        return PostgresServer::column(address_, sql, params);
    }

private:
    std::string address_;
};

}  // namespace

std::string storeKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(StoreKind kind, std::ostream* out) {
    *out << (kind == StoreKind::Sqlite ? "Sqlite" : "Postgres");
}

std::unique_ptr<TestDatabase> sqliteDatabase(const std::string& file) {
    return std::make_unique<SqliteDatabase>(file);
}

std::unique_ptr<TestDatabase> postgresDatabase(std::string& whyNot) {
    PostgresServer* server = PostgresServer::shared(whyNot);
    if (!server) return nullptr;
    return std::make_unique<PostgresDatabase>(server->createDatabase());
}

bool postgresRequired() {
    const char* required = std::getenv("TESTS_REQUIRE_POSTGRESQL");
    // Unset, empty and "0" mean no; anything else, even "00", means yes.
    return required && *required && std::string(required) != "0";
}

}  // namespace backendtest
