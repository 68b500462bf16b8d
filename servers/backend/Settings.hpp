#pragma once

// What an operator can set on the command line, with the defaults a local game expects
// (the game's net.backend setting is http://127.0.0.1:8060).

#include <cstddef>
#include <string>

namespace backend {

struct Limits {
    std::size_t maxBody = 16 * 1024;   // bytes of one request body; 413 beyond
    double ratePerSecond = 200;        // requests per second per address; 429 beyond; 0 = off
    std::size_t maxField = 64;         // bytes of any field but the report text; 400 beyond
    std::size_t maxReport = 4 * 1024;  // bytes of a problem report's text; 400 beyond
};

// A certificate (PEM, the server's first, then any intermediate ones) and its private key
// (PEM, without a passphrase): with both the backend serves https, with neither plain http.
struct Tls {
    std::string certFile;
    std::string keyFile;
    bool on() const { return !certFile.empty() || !keyFile.empty(); }
};

struct Settings {
    std::string bind = "127.0.0.1";
    int port = 8060;  // 0 picks a free port
    std::string database;
    // Requests handled at once; writes waiting together share one commit, so this also bounds
    // the writes per commit.
    int threads = 64;
    Limits limits;
    Tls tls;
};

// $XDG_DATA_HOME/dicerace/backend.sqlite3, else ~/.local/share/dicerace/backend.sqlite3.
std::string defaultDatabasePath();
// Creates the folder the database file goes in; false (with a message on stderr) on failure.
bool prepareDatabaseFolder(const std::string& path);

}  // namespace backend
