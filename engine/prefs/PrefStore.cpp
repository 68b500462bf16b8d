/*
 * Answers reads from a map in memory and sends each change to the database before the map, so the
 * two agree as long as writes succeed. Opening makes the folder, opens the database, moves an
 * unusable file aside and tries once more, then fills the map. database_ stays null when the file
 * cannot be used, and keep, deleteKey and save test it to skip the disk. A failed write is
 * reported and remembered but does not stop the change in memory.
 */
#include "engine/prefs/PrefStore.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/settings/UserFolders.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// SQLite's companions of a database file; a stale one must not be read into a fresh file.
constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

bool anyExists(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::exists(base + suffix, ec)) return true;
    return false;
}

// Renames the file (with its companions) to "<path>.corrupt-<unixtime>", adding "-2", "-3"...
// when that name is taken. Returns the new name, or empty with `error` set.
std::string moveAside(const std::string& path, std::string& error) {
    const std::string stamp = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = stamp;
    // A leftover companion is enough to make a name taken, since SQLite would read an old "-wal"
    // as part of the file moved there. With "x.corrupt-5" and "x.corrupt-5-2" both in use, the
    // loop ends at "x.corrupt-5-3".
    for (int n = 2; anyExists(aside); ++n) aside = stamp + "-" + std::to_string(n);
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code ec;
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace

std::string defaultPrefsPath() {
    return userDataFolder() + "/dicerace/prefs.sqlite3";
}

PrefStore PrefStore::inMemory() {
    return PrefStore();
}

PrefStore PrefStore::open(const std::string& path) {
    PrefStore store;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no parent folder, so nothing is made and ec stays clear. Folders that
    // exist already are no error.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        store.inMemoryBecause("cannot make the folder " + folder.string() + " (" + ec.message() +
                              ")");
        return store;
    }

    PrefDatabase::Opened opened = PrefDatabase::open(path);
    if (opened.problem == PrefDatabase::Problem::Unusable) {
        const std::string reason =
            path + " is not a usable preference file (" + opened.detail + ")";
        std::string moveError;
        const std::string aside = moveAside(path, moveError);
        if (aside.empty()) {
            store.inMemoryBecause(reason + " and could not be moved aside (" + moveError +
                                  "), so it was left untouched");
            return store;
        }
        // The old name is free now, so this open can create an empty database there. It is tried
        // only once: if it fails too, the check below falls back to memory.
        opened = PrefDatabase::open(path);
        if (opened.problem == PrefDatabase::Problem::None)
            store.openMessage_ =
                "prefs: " + reason + "; kept it as " + aside + " and started empty";
    }
    // Filled before the problem is looked at, because a read-only file can come back with rows
    // though it has no database; its values then last for the session.
    for (PrefRow& row : opened.rows)
        store.values_.insert_or_assign(std::move(row.key), std::move(row.value));
    if (opened.problem != PrefDatabase::Problem::None) {
        store.inMemoryBecause("cannot use " + path + " (" + opened.detail + ")");
        return store;
    }
    store.database_ = std::move(opened.database);
    // Printed only once the store is known to have its file; the memory-only ways out print their
    // own line.
    if (!store.openMessage_.empty()) std::fprintf(stderr, "%s\n", store.openMessage_.c_str());
    return store;
}

void PrefStore::inMemoryBecause(const std::string& why) {
    openMessage_ = "prefs: " + why + "; preferences are kept in memory only and will not be saved";
    std::fprintf(stderr, "%s\n", openMessage_.c_str());
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const std::string* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(fallback);
}

bool PrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::setInt(std::string_view key, int value) {
    keep(key, value);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    keep(key, std::string(value));
}

void PrefStore::keep(std::string_view key, PrefValue value) {
    if (database_) {
        const std::string error = database_->write(key, value);
        if (!error.empty()) noteWriteFailure(key, error);
    }
    // Must follow the write, which still needs value. The map takes it even after a failed write,
    // so gets return the new value.
    values_.insert_or_assign(std::string(key), std::move(value));
}

void PrefStore::deleteKey(std::string_view key) {
    if (database_) {
        const std::string error = database_->erase(key);
        if (!error.empty()) noteWriteFailure(key, error);
    }
    // A key that is not there is no error, on disk or in memory.
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

void PrefStore::save() {
    if (!database_) return;
    // A failure costs no data: the committed changes stay in the log.
    const std::string error = database_->checkpoint();
    if (error.empty()) return;
    writeMessage_ = "prefs: could not fold the write-ahead log into the file (" + error + ")";
    std::fprintf(stderr, "%s\n", writeMessage_.c_str());
}

void PrefStore::noteWriteFailure(std::string_view key, const std::string& error) {
    writeMessage_ = "prefs: could not save \"" + std::string(key) + "\" (" + error +
                    "); it holds only until the game closes";
    std::fprintf(stderr, "%s\n", writeMessage_.c_str());
}

}  // namespace engine
