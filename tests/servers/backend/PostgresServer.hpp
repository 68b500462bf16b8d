#pragma once

// A PostgreSQL server of the tests' own: a fresh cluster (initdb) in a temporary folder,
// listening only on a Unix socket in that folder, started at first use and stopped when
// the test program ends. Run as root (as CI does), the server programs run as the user
// "nobody": initdb and postgres refuse to run as root.
//
// Its defaults are set for speed and to show what the backend does itself: fsync is off (a
// crash of the server process, which the tests cause, loses nothing written to the
// operating system), and synchronous_commit is off, so that only the backend's own setting
// makes an answered write survive such a crash.

#include <sys/types.h>

#include <string>
#include <vector>

namespace backendtest {

class PostgresServer {
public:
    // The server shared by this program's tests, or nullptr when PostgreSQL cannot be run
    // here; `whyNot` then says why.
    static PostgresServer* shared(std::string& whyNot);

    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // A database of its own for one test; its libpq URI.
    std::string createDatabase();
    // The URI of a database on this server; `extra` is added to the query ("user=x&…").
    std::string address(const std::string& database, const std::string& extra = "") const;
    // The rows of a query's first column on `address`, texts as their bytes (BYTEA
    // unescaped), numbers in decimal; parameters ($1, $2…) are bound as bytes. An empty
    // vector with a test failure when the query fails.
    static std::vector<std::string> column(const std::string& address, const std::string& sql,
                                           const std::vector<std::string>& params);

    // Ends the server as a crash would (immediate shutdown: nothing is flushed, the next
    // start recovers from the log).
    void crash();
    // Starts it again on the same folder; false (with the reason in `whyNot`) on failure.
    bool start(std::string& whyNot);

private:
    PostgresServer() = default;
    bool init(std::string& whyNot);
    bool runAsServerUser(const std::vector<std::string>& args, const std::string& logFile,
                         pid_t* background);
    void stop(int signal);

    std::string bin_;
    std::string folder_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool switchUser_ = false;
    pid_t pid_ = -1;
    int databases_ = 0;
};

}  // namespace backendtest
