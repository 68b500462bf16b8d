#pragma once

// The server under load: a process this tool starts (its command line with port 0; the port
// is read from the "listening on ADDRESS:PORT" line it prints) or one already running, given
// by address and process id. Either way only on loopback, and its CPU time and resident
// memory are read from /proc.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace load {

struct Endpoint {
    std::string address;  // "127.0.0.1" or "::1"
    int port = 0;
};

// "127.0.0.1:8050", "[::1]:8050" or "localhost:8050"; null for anything else, and for any
// address that is not loopback.
std::optional<Endpoint> parseLoopbackEndpoint(const std::string& text);

class ServerProcess {
public:
    // Starts `command` (its stdout and stderr go to a log file) and waits up to ten seconds
    // for its listening line. Null, with the reason in `error`, when it does not come or
    // names an address that is not loopback.
    static std::optional<ServerProcess> start(const std::vector<std::string>& command,
                                              std::string& error);
    static ServerProcess attach(Endpoint endpoint, pid_t pid);

    const Endpoint& endpoint() const { return endpoint_; }
    pid_t pid() const { return pid_; }
    bool started() const { return started_; }
    // User plus system CPU seconds so far; negative when the process cannot be read.
    double cpuSeconds() const;
    // Resident memory in kB; negative when the process cannot be read.
    long residentKb() const;
    // For a started server: SIGTERM, then up to `graceSeconds` for it to exit. True when it
    // exited by itself with status 0; the log is then removed. An attached one is left.
    bool stop(double graceSeconds, std::string& log);

private:
    Endpoint endpoint_;
    pid_t pid_ = -1;
    bool started_ = false;
    std::string logFile_;
};

}  // namespace load
