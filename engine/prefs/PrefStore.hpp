#pragma once

// The player's preferences: whole numbers and texts under string keys, kept in an SQLite file
// (see PrefDatabase) and read from a copy in memory loaded at open.
//
// A key holds one kind at a time: a set replaces the other kind, and a get of the wrong kind
// returns its fallback. Every set is committed before it returns.
//
// Opening never fails. A file that is not a preference database is moved aside (never
// deleted) and the store starts empty; a place that cannot be written leaves the store
// working in memory only. Either way openMessage() says what happened, in one line that also
// goes to standard error.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefDatabase.hpp"

namespace engine {

// $XDG_DATA_HOME/dicerace/prefs.sqlite3, else ~/.local/share/dicerace/prefs.sqlite3. The
// folders are made by PrefStore::open.
std::string defaultPrefsPath();

class PrefStore {
public:
    // Makes the folders on the way to `path` when missing.
    static PrefStore open(const std::string& path);
    // A store that never touches a file, for tests and tools.
    static PrefStore inMemory();

    int getInt(std::string_view key, int fallback = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    // Every change is already committed; this also folds the write-ahead log into the file.
    void save();

    // False when the store keeps its values in memory only.
    bool persistent() const { return database_ != nullptr; }
    // Empty when the file opened cleanly.
    const std::string& openMessage() const { return openMessage_; }
    // The last change that could not be written (the value still holds in memory), or empty.
    const std::string& writeMessage() const { return writeMessage_; }

private:
    PrefStore() = default;
    void keep(std::string_view key, PrefValue value);
    void noteWriteFailure(std::string_view key, const std::string& error);
    void inMemoryBecause(const std::string& why);

    std::unique_ptr<PrefDatabase> database_;
    std::map<std::string, PrefValue, std::less<>> values_;
    std::string openMessage_, writeMessage_;
};

}  // namespace engine
