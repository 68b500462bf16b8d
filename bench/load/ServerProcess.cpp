/*
 * Starts a server as a child process, or takes over the address and id of a running one, and
 * measures it through /proc. A started server writes to a temporary log, which is polled for the
 * line that tells its port; the same log explains a failed start or stop. Only a started process
 * is ever signalled or waited for, which started_ decides in stop().
 */
#include "ServerProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace load {

namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened gives an empty string, which callers treat as nothing to read.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<int> portOf(const std::string& text) {
    // The limit of five digits keeps std::stoi within int; the range check then turns away 0 and,
    // say, 70000.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    int port = std::stoi(text);
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

// The process's "pid" file under /proc, as text; empty when it is gone.
std::string procFile(pid_t pid, const char* name) {
    return readFile("/proc/" + std::to_string(pid) + "/" + name);
}

}  // namespace

std::optional<Endpoint> parseLoopbackEndpoint(const std::string& text) {
    // The last colon separates the port, so "[::1]:8050" splits into "[::1]" and "8050" despite
    // the colons in the address.
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string host = text.substr(0, colon);
    std::optional<int> port = portOf(text.substr(colon + 1));
    if (!port) return std::nullopt;
    if (host == "127.0.0.1" || host == "localhost") return Endpoint{"127.0.0.1", *port};
    if (host == "[::1]" || host == "::1") return Endpoint{"::1", *port};
    return std::nullopt;
}

std::optional<ServerProcess> ServerProcess::start(const std::vector<std::string>& command,
                                                  std::string& error) {
    ServerProcess s;
    s.started_ = true;
    s.logFile_ = (std::filesystem::temp_directory_path() / "dicerace-load-XXXXXX").string();
    int fd = mkstemp(s.logFile_.data());
    if (fd < 0) {
        error = "cannot make a log file";
        return std::nullopt;
    }
    // mkstemp() is needed only to create a file with a unique name; the child opens it again by
    // path.
    close(fd);
    // posix_spawnp() takes pointers to mutable characters, hence the copy. The pointers in argv
    // stay valid because args is not changed after they are taken.
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The actions run in the order added: stdout is opened on the log first, then stderr becomes a
    // duplicate of it, so both end up in one file.
    posix_spawn_file_actions_addopen(&files, 1, s.logFile_.c_str(), O_WRONLY | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    int failed = posix_spawnp(&s.pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) {
        error = "cannot start " + command[0];
        std::remove(s.logFile_.c_str());
        return std::nullopt;
    }
    static const std::regex listening("listening on (\\S+):([0-9]+)");
    for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
        std::smatch m;
        std::string log = readFile(s.logFile_);
        if (std::regex_search(log, m, listening)) {
            std::optional<Endpoint> e = parseLoopbackEndpoint(m[1].str() + ":" + m[2].str());
            if (e) {
                s.endpoint_ = *e;
                return s;
            }
            // The error set here survives the break, and the timeout message below is used only
            // when it is still empty.
            error = "the server listens on " + m[1].str() + ", which is not loopback";
            break;
        }
        // A match means the child has ended and been reaped. Its id may then be reused, so this
        // path returns without reaching the kill() below.
        if (waitpid(s.pid_, nullptr, WNOHANG) == s.pid_) {
            error = command[0] + " ended before it listened:\n" + log;
            std::remove(s.logFile_.c_str());
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (error.empty()) error = command[0] + " printed no listening line within 10 s";
    // The child is still running here; it is killed and reaped so that a failed start leaves
    // neither a server nor a zombie.
    kill(s.pid_, SIGKILL);
    waitpid(s.pid_, nullptr, 0);
    std::remove(s.logFile_.c_str());
    return std::nullopt;
}

ServerProcess ServerProcess::attach(Endpoint endpoint, pid_t pid) {
    ServerProcess s;
    s.endpoint_ = std::move(endpoint);
    s.pid_ = pid;
    return s;
}

double ServerProcess::cpuSeconds() const {
    std::string stat = procFile(pid_, "stat");
    // The process name stands in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last one. What follows begins with field 3; skipping 3 to 13 leaves user
    // and system time, fields 14 and 15. At 100 ticks a second, 150 and 50 ticks give 2 s.
    std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream rest(stat.substr(end + 2));
    std::string skip;
    for (int field = 3; field < 14; ++field) rest >> skip;
    long user = 0, system = 0;
    if (!(rest >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ServerProcess::residentKb() const {
    std::istringstream status(procFile(pid_, "status"));
    std::string line;
    while (std::getline(status, line)) {
        // stol() skips the blanks before the number and stops at the unit after it.
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

bool ServerProcess::stop(double graceSeconds, std::string& log) {
    if (!started_) return true;
    kill(pid_, SIGTERM);
    int status = 0;
    bool exited = false;
    auto deadline = Clock::now() + std::chrono::duration<double>(graceSeconds);
    while (Clock::now() < deadline) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!exited) {
        // Past the grace period the kill cannot be ignored, so the blocking wait that follows
        // comes to an end.
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    log = readFile(logFile_);
    // Death by a signal does not count as clean, not even by the SIGTERM sent above: the server
    // has to handle it and exit with 0. Otherwise the log file stays on disk.
    bool clean = exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (clean) std::remove(logFile_.c_str());
    return clean;
}

}  // namespace load
