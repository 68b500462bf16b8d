#include "engine/prefs/PrefDatabase.hpp"

#include <sqlite3.h>

#include <strings.h>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 1000;  // another game process may hold the write lock briefly

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " int_value INTEGER, text_value TEXT)";
constexpr const char* kTableColumns =
    "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid";
constexpr const char* kCountObjects = "SELECT count(*) FROM sqlite_master";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs";
// A set replaces whatever the key held, of either kind.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " text_value = excluded.text_value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kQuickCheck = "PRAGMA quick_check(1)";  // the first problem, or "ok"

struct Column {
    const char* name;
    const char* type;
    int primaryKey;
};
constexpr std::array<Column, 4> kExpectedColumns{{
    {"key", "TEXT", 1},
    {"kind", "TEXT", 0},
    {"int_value", "INTEGER", 0},
    {"text_value", "TEXT", 0},
}};

// SQLite reads (and on close may fold and delete) a write-ahead log found next to any file it
// opens, so a file that is plainly not a database is turned away before SQLite sees it; that
// keeps its companions as they were for whoever looks at them later.
bool plainlyNotADatabase(const std::string& path) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                         'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;  // missing, or unreadable: SQLite will say which
    char start[sizeof kHeader] = {};
    file.read(start, sizeof start);
    const auto got = file.gcount();
    if (got == 0) return false;  // an empty file is an empty database
    return got < static_cast<std::streamsize>(sizeof start) ||
           std::memcmp(start, kHeader, sizeof start) != 0;
}

struct Failure {
    bool unusable;
    std::string message;
};

Failure failureOf(sqlite3* connection, int code) {
    const int primary = code & 0xff;
    return {primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT, sqlite3_errmsg(connection)};
}

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using LocalStatement = std::unique_ptr<sqlite3_stmt, Finalize>;

LocalStatement prepare(sqlite3* connection, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    LocalStatement owned(statement);
    if (code != SQLITE_OK) throw failureOf(connection, code);
    return owned;
}

// True for a row, false when done.
bool step(sqlite3* connection, sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    throw failureOf(connection, code);
}

void run(sqlite3* connection, const char* sql) {
    LocalStatement statement = prepare(connection, sql);
    while (step(connection, statement.get())) {
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // No destructor: the text outlives the statement's step, and bindings are cleared after.
    sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), nullptr,
                        SQLITE_UTF8);
}

enum class Schema { Ready, Blank };

Schema checkSchema(sqlite3* connection) {
    LocalStatement columns = prepare(connection, kTableColumns);
    std::size_t found = 0;
    bool matches = true;
    while (step(connection, columns.get())) {
        if (found < kExpectedColumns.size()) {
            const Column& want = kExpectedColumns[found];
            matches = matches && columnText(columns.get(), 0) == want.name &&
                      strcasecmp(columnText(columns.get(), 1).c_str(), want.type) == 0 &&
                      sqlite3_column_int(columns.get(), 2) == want.primaryKey;
        }
        ++found;
    }
    if (found == 0) {
        LocalStatement count = prepare(connection, kCountObjects);
        step(connection, count.get());
        if (sqlite3_column_int64(count.get(), 0) == 0) return Schema::Blank;
        throw Failure{true, "it holds other tables but no preference table"};
    }
    if (!matches || found != kExpectedColumns.size())
        throw Failure{true, "its preference table has unexpected columns"};
    return Schema::Ready;
}

std::optional<PrefValue> decodeValue(sqlite3_stmt* row) {
    const std::string kind = columnText(row, 1);
    if (kind == "int" && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
        const std::int64_t value = sqlite3_column_int64(row, 2);
        if (value >= INT_MIN && value <= INT_MAX) return PrefValue{static_cast<int>(value)};
    }
    if (kind == "text" && sqlite3_column_type(row, 3) != SQLITE_NULL)
        return PrefValue{columnText(row, 3)};
    return std::nullopt;
}

std::vector<PrefRow> loadRows(sqlite3* connection) {
    std::vector<PrefRow> rows;
    LocalStatement all = prepare(connection, kSelectAll);
    while (step(connection, all.get())) {
        if (auto value = decodeValue(all.get()))
            rows.push_back({columnText(all.get(), 0), std::move(*value)});
    }
    return rows;
}

// SQLite's integrity report in one line: its lines joined, without the banner that names the
// schema ("*** in database main ***").
std::string oneLine(const std::string& report) {
    std::string line, joined;
    std::istringstream lines(report);
    while (std::getline(lines, line)) {
        if (line.empty() || line.starts_with("***")) continue;
        joined += (joined.empty() ? "" : "; ") + line;
    }
    return joined;
}

bool companionExists(const std::string& path, const char* suffix) {
    std::error_code ec;
    return std::filesystem::exists(path + suffix, ec);
}

// "file://" and the absolute path with every byte but the plain ones %-escaped, so that a '?' or
// a '#' in a folder name stays part of the path.
std::string fileUri(const std::string& path) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : ec ? path : absolute) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 0x80)
            uri += c;
        else if (c != '\0' && std::strchr("/-._~", c) != nullptr)
            uri += c;
        else
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
    }
    return uri;
}

// Looks the file over through a read-only connection before anything writes to it, so that a
// damaged file is moved aside exactly as it was found: the switch to the write-ahead log
// rewrites the header of a file in rollback mode, and that happens before the rows are read.
// Returns the damage, or nothing when the file looks sound or could not be looked at (then
// the read-write open says why).
std::optional<Failure> damageFound(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return std::nullopt;  // a new or empty file is an empty database
    // Alone, the file is the whole database, read as it lies: no lock, no log or index made
    // beside it. With a log or a journal beside it, only the two together are, and reading
    // them may make the log's index; a journal left by a crash is rolled back later, as the
    // recovery it is, by the read-write open.
    const bool alone = !companionExists(path, "-wal") && !companionExists(path, "-journal");
    const std::string name = alone ? fileUri(path) + "?immutable=1" : path;
    const int flags = SQLITE_OPEN_READONLY | (alone ? SQLITE_OPEN_URI : 0);
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &opened, flags, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> connection(opened,
                                                                           &sqlite3_close_v2);
    try {
        if (code != SQLITE_OK) throw opened ? failureOf(opened, code) : Failure{false, {}};
        sqlite3_extended_result_codes(opened, 1);
        sqlite3_busy_timeout(opened, kBusyTimeoutMs);
        if (checkSchema(opened) == Schema::Blank) return std::nullopt;
        LocalStatement check = prepare(opened, kQuickCheck);
        if (step(opened, check.get()) && columnText(check.get(), 0) != "ok")
            return Failure{true, "damaged: " + oneLine(columnText(check.get(), 0))};
    } catch (const Failure& failure) {
        if (failure.unusable) return failure;
    }
    return std::nullopt;
}

}  // namespace

void PrefDatabase::CloseConnection::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void PrefDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefDatabase::~PrefDatabase() = default;

PrefDatabase::Opened PrefDatabase::open(const std::string& path) {
    if (plainlyNotADatabase(path))
        return {nullptr, Problem::Unusable, "file is not a database", {}};
    if (std::optional<Failure> damage = damageFound(path))
        return {nullptr, Problem::Unusable, damage->message, {}};
    std::unique_ptr<PrefDatabase> database(new PrefDatabase);
    sqlite3* connection = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database->connection_.reset(connection);  // closed on every way out, even a failed open
    if (code != SQLITE_OK) {
        const Failure failure =
            connection ? failureOf(connection, code) : Failure{false, sqlite3_errstr(code)};
        return {nullptr,
                failure.unusable ? Problem::Unusable : Problem::Unavailable,
                failure.message,
                {}};
    }
    try {
        sqlite3_extended_result_codes(connection, 1);
        sqlite3_busy_timeout(connection, kBusyTimeoutMs);
        const Schema schema = checkSchema(connection);
        if (sqlite3_db_readonly(connection, "main") == 1) {
            // Still worth reading: the player keeps their values for this session.
            Opened readOnly{nullptr, Problem::Unavailable, "the file is read-only", {}};
            if (schema == Schema::Ready) {
                try {
                    readOnly.rows = loadRows(connection);
                } catch (const Failure&) {
                    // Unreadable as well; the store starts empty and the file stays as it is.
                }
            }
            return readOnly;
        }
        run(connection, "PRAGMA journal_mode = WAL");
        run(connection, "PRAGMA synchronous = FULL");
        if (schema == Schema::Blank) run(connection, kCreateTable);
        std::vector<PrefRow> rows = loadRows(connection);
        database->upsert_.reset(prepare(connection, kUpsert).release());
        database->remove_.reset(prepare(connection, kDelete).release());
        return {std::move(database), Problem::None, {}, std::move(rows)};
    } catch (const Failure& failure) {
        return {nullptr,
                failure.unusable ? Problem::Unusable : Problem::Unavailable,
                failure.message,
                {}};
    }
}

std::string PrefDatabase::finish(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    std::string error = code == SQLITE_DONE ? "" : sqlite3_errmsg(connection_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

std::string PrefDatabase::write(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* statement = upsert_.get();
    bindText(statement, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        bindText(statement, 2, "int");
        sqlite3_bind_int64(statement, 3, *number);
        sqlite3_bind_null(statement, 4);
    } else {
        bindText(statement, 2, "text");
        sqlite3_bind_null(statement, 3);
        bindText(statement, 4, std::get<std::string>(value));
    }
    return finish(statement);
}

std::string PrefDatabase::erase(std::string_view key) {
    bindText(remove_.get(), 1, key);
    return finish(remove_.get());
}

std::string PrefDatabase::checkpoint() {
    const int code = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr,
                                               SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return code == SQLITE_OK ? "" : sqlite3_errmsg(connection_.get());
}

}  // namespace engine
