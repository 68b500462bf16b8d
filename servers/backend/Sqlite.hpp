#pragma once

// A thin owner of one SQLite connection and its prepared statements. Values only ever reach
// SQL through bound parameters; the only text run as SQL is fixed text in this program.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "servers/backend/StorageError.hpp"

namespace backend {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQLite. Texts are bound as their exact bytes.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);

    // One step: true while it yields a row, false once done.
    bool step();
    // Columns count from 0; a NULL reads as an empty text or 0.
    std::string text(int column) const;
    std::int64_t integer(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    // Opens (or creates) the file in WAL mode with full syncs, so that a committed write is
    // on disk before it is answered.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL text that takes no values (schema, pragmas, transaction control).
    void execute(const char* sql);
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const { return sqlite3_changes(db_); }

private:
    void configure();

    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace backend
