#pragma once

// The preference table in an SQLite file: one row per key holding either a whole number or
// a text. The file runs in WAL mode with synchronous=FULL and every change is its own
// transaction, so a change is on disk before the call that made it returns and survives the
// game being killed right after.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, std::string>;

struct PrefRow {
    std::string key;
    PrefValue value;
};

class PrefDatabase {
public:
    enum class Problem {
        None,
        Unusable,     // not a database, damaged, or tables that are not ours
        Unavailable,  // cannot be opened or written (permissions, locks, a folder in the way)
    };
    struct Opened {
        std::unique_ptr<PrefDatabase> database;  // set only when problem is None
        Problem problem = Problem::None;
        std::string detail;  // why, when there is a problem
        // Every readable row (rows of unknown kind are left out); a read-only file has them too.
        std::vector<PrefRow> rows;
    };

    // Creates the file and its table when missing. A file that is there is looked over
    // read-only first (schema and integrity), so one found unusable is left exactly as it
    // was, byte for byte. Never throws.
    static Opened open(const std::string& path);

    ~PrefDatabase();
    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;

    // Each returns empty on success, else SQLite's reason; a success is committed.
    std::string write(std::string_view key, const PrefValue& value);
    std::string erase(std::string_view key);
    // Folds the write-ahead log into the main file.
    std::string checkpoint();

private:
    PrefDatabase() = default;
    std::string finish(sqlite3_stmt* statement);

    struct CloseConnection {
        void operator()(sqlite3* connection) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    // Declared first so that it closes after the statements are finalized.
    std::unique_ptr<sqlite3, CloseConnection> connection_;
    Statement upsert_, remove_;
};

}  // namespace engine
