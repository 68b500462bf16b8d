#include "servers/backend/Sqlite.hpp"

namespace backend {

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw StorageError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        fail(db, "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty text must stay a text.
    const char* bytes = text.empty() ? "" : text.data();
    if (sqlite3_bind_text(stmt_, index, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

std::string Statement::text(int column) const {
    auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!bytes) return {};
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

void Statement::reset() {
    // The error of a failed step comes back here too; that step has already thrown it.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Database::Database(const std::string& path, Use use) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string message = "cannot open " + path + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw StorageError(message);
    }
    try {
        configure(use);
    } catch (const StorageError&) {
        sqlite3_close(db_);
        throw;
    }
}

void Database::configure(Use use) {
    // Operator commands run as other processes on the same file; they wait for each other.
    sqlite3_busy_timeout(db_, 5000);
    {
        Statement mode(db_, "PRAGMA journal_mode=WAL");
        if (!mode.step() || mode.text(0) != "wal") throw StorageError("cannot switch to WAL mode");
    }
    execute("PRAGMA synchronous=FULL");
    if (use == Use::ReadOnly) execute("PRAGMA query_only=ON");
}

Database::~Database() {
    // Statements first: a connection with statements left does not close.
    cache_.clear();
    sqlite3_close(db_);
}

CachedStatement Database::cached(std::string_view sql) {
    auto found = cache_.find(std::string(sql));
    if (found == cache_.end())
        found = cache_.emplace(std::string(sql), std::make_unique<Statement>(db_, sql)).first;
    return CachedStatement(*found->second);
}

void Database::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError(message);
    }
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.execute("ROLLBACK");
    } catch (const StorageError&) {
        // A failed COMMIT or statement may already have ended the transaction.
    }
}

void Transaction::commit() {
    db_.execute("COMMIT");
    done_ = true;
}

}  // namespace backend
