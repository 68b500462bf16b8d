/*
 * Runs the relay binary as a child process whose output goes to temporary files, and follows it by
 * polling: the log is read again and waitpid asked about every 2 ms until a deadline. The
 * constructor takes the port from the log, and stop or the destructor ends the child. A pid_ above
 * zero means a child not yet reaped, so code that reaps it while the object lives on sets pid_
 * back to -1.
 */
#include "RelayProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace relaytest {

namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened reads as an empty string, so pollers simply try again.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// mkstemp creates the file and writes its unique name over the X's in place, so `pattern` ends up
// as the path. The descriptor is closed because spawn opens the file again by name.
std::string tempFile(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "-XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return pattern;
}

// Returns the child's pid, or -1 if it could not be started.
pid_t spawn(const std::vector<std::string>& args, const std::string& outFile,
            const std::string& errFile) {
    std::vector<char*> argv;
    std::string binary = DICERACE_RELAY_BINARY;
    argv.push_back(binary.data());
    // argv holds bare pointers into `binary` and `copies`, so both must stay alive and unchanged
    // until posix_spawn returns.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The exit code once `pid` ends within `seconds`; -1 if it did not exit normally, -2 if it
// is still running.
int waitFor(pid_t pid, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -2;
}

}  // namespace

RelayProcess::RelayProcess(std::vector<std::string> extra) : logFile_(tempFile("dicerace-relay")) {
    std::vector<std::string> args = {"--port", "0"};
    // The whole suite runs once on the relay's default loops and once on a single loop.
    const char* threads = std::getenv("DICERACE_RELAY_THREADS");
    // A test's own --threads wins over the environment. With the variable at 1 and `extra`
    // {"--rate", "0"}, the arguments are --port 0 --threads 1 --rate 0.
    if (threads && std::find(extra.begin(), extra.end(), "--threads") == extra.end()) {
        args.insert(args.end(), {"--threads", threads});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = spawn(args, "/dev/null", logFile_);
    if (pid_ < 0) return;
    static const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        std::smatch m;
        std::string text = log();
        if (std::regex_search(text, m, listening)) {
            port_ = std::stoi(m[1]);
            return;
        }
        int status = 0;
        // The relay ended before it listened. It is reaped here, so pid_ is cleared to keep the
        // destructor from signalling a number the system may reuse.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

RelayProcess::~RelayProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise stay a zombie while the tests run.
        waitpid(pid_, nullptr, 0);
    }
    std::remove(logFile_.c_str());
}

// A second call, or one after a failed start, returns -1 without sending anything.
int RelayProcess::stop(int signal, double seconds) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int code = waitFor(pid_, seconds);
    if (code == -2) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        code = -1;
    }
    pid_ = -1;
    return code;
}

std::string RelayProcess::log() const {
    return readFile(logFile_);
}

bool RelayProcess::logShows(const std::string& text, double seconds) const {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // The log is searched before the clock is checked, so even a wait of 0 seconds looks once.
        if (log().find(text) != std::string::npos) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A failed start leaves exitCode at -1; a run longer than 10 seconds is killed and reported as -2.
CommandResult runRelay(const std::vector<std::string>& args) {
    std::string out = tempFile("dicerace-relay-out");
    std::string err = tempFile("dicerace-relay-err");
    CommandResult r;
    pid_t pid = spawn(args, out, err);
    if (pid >= 0) {
        r.exitCode = waitFor(pid, 10);
        if (r.exitCode == -2) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    r.out = readFile(out);
    r.err = readFile(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

}  // namespace relaytest
