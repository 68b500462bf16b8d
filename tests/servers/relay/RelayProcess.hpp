#pragma once

// The real dicerace-relay binary, started for one test on a free loopback port, with its log
// in a temporary file.

#include <sys/types.h>

#include <string>
#include <vector>

namespace relaytest {

class RelayProcess {
public:
    // Starts the relay with --port 0 and `extra` arguments and waits until it says which
    // port it listens on (port() is 0 if it never did).
    explicit RelayProcess(std::vector<std::string> extra = {});
    ~RelayProcess();
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // Sends `signal` and waits up to `seconds`; the exit code, or -1 if it did not exit
    // normally in time (it is then killed).
    int stop(int signal, double seconds = 5);
    std::string log() const;
    // Waits up to `seconds` for `text` to show in the log.
    bool logShows(const std::string& text, double seconds = 2) const;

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

// Runs the binary with `args` to its end (for --help and bad command lines).
CommandResult runRelay(const std::vector<std::string>& args);

}  // namespace relaytest
