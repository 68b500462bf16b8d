#pragma once

// The database one test's backend keeps, in either store: what --database names, and a
// direct look into it for what the answers do not show.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace backendtest {

enum class StoreKind { Sqlite, Postgres };

// "Sqlite" or "Postgres", for the names of the parameterised tests.
std::string storeKindName(const ::testing::TestParamInfo<StoreKind>& info);
void PrintTo(StoreKind kind, std::ostream* out);

class TestDatabase {
public:
    virtual ~TestDatabase() = default;
    // The value of --database.
    virtual std::string address() const = 0;
    // The values of the first column of a fixed query, as text: numbers in decimal, texts as
    // their stored bytes. Parameters are written $1, $2… (both stores read that) and bound as
    // texts. A query that fails adds a test failure.
    virtual std::vector<std::string> column(const std::string& sql,
                                            const std::vector<std::string>& params) const = 0;
};

// An SQLite file (created by the backend at its first start).
std::unique_ptr<TestDatabase> sqliteDatabase(const std::string& file);
// A fresh database on the tests' own PostgreSQL server; nullptr (with `whyNot`) when
// PostgreSQL cannot be run here.
std::unique_ptr<TestDatabase> postgresDatabase(std::string& whyNot);

// Whether PostgreSQL tests must run rather than be skipped (TESTS_REQUIRE_POSTGRESQL set
// and not "0", as the test script sets it).
bool postgresRequired();

}  // namespace backendtest
