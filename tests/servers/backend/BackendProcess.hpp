#pragma once

// The real dicerace-backend binary, started for one test on a free loopback port with a
// database in a fresh temporary folder; and a small client for its form posts.

#include <sys/types.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace backendtest {

// A fresh temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string database() const { return path_ + "/backend.sqlite3"; }

private:
    std::string path_;
};

class BackendProcess {
public:
    // Starts the server with --port 0 --database `database` and `extra` arguments, and
    // waits until it says which port it listens on (port() is 0 if it never did).
    BackendProcess(const std::string& database, const std::string& logFile,
                   std::vector<std::string> extra = {});
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    int port() const { return port_; }
    // Sends `signal` and waits up to `seconds`; the exit code, or -1 if it did not exit
    // normally in time (it is then killed).
    int stop(int signal, double seconds = 10);
    // Ends it at once, as a power cut would, with no chance to tidy up.
    void killHard();
    std::string log() const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string logFile_;
};

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the binary with `args` to its end (for the operator commands and --help).
CommandResult runBackend(const std::vector<std::string>& args, const std::string& folder);

struct Reply {
    int status = 0;  // 0: no answer at all
    std::string body;
};

// Every byte but letters and digits percent-encoded, as a form field travels.
std::string formEncode(const std::string& bytes);
// Fields joined in the order given, each name and value encoded.
std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

Reply post(int port, const std::string& path,
           const std::vector<std::pair<std::string, std::string>>& fields);
Reply postRaw(int port, const std::string& path, const std::string& body);
Reply get(int port, const std::string& path);

// The game's reading of a profile answer: first character dropped, split at "$".
std::vector<std::string> profileFields(const std::string& answer);

}  // namespace backendtest
