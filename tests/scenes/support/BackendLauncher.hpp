#pragma once

// The real dicerace-backend, started for one test on a loopback port with a database in a
// fresh temporary folder, and stopped (and the folder removed) at the end. The port is the
// system's pick, or one the test chose so that a game already waiting there sees the backend
// come up.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace scenetest {

// A loopback port that nobody listens on: the system's pick of a free one, given back at once.
inline int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

inline std::string loopbackUrl(int port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

class BackendLauncher {
public:
    // Waits until the server says it listens (port() stays 0 if it never does).
    explicit BackendLauncher(int port = 0) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "dicerace-init-backend-XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        folder_ = folder;
        const std::string log = folder_ + "/backend.log";
        std::vector<std::string> args = {DICERACE_BACKEND_BINARY, "--port", std::to_string(port),
                                         "--database", folder_ + "/backend.sqlite3"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        if (pid_ > 0) port_ = waitUntilListening(log);
    }
    ~BackendLauncher() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    BackendLauncher(const BackendLauncher&) = delete;
    BackendLauncher& operator=(const BackendLauncher&) = delete;

    int port() const { return port_; }
    std::string url() const { return loopbackUrl(port_); }

private:
    int waitUntilListening(const std::string& log) {
        static const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            const std::string said = text.str();
            std::smatch m;
            if (std::regex_search(said, m, listening)) return std::stoi(m[1]);
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;  // it gave up (the port taken, say)
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    }

    std::string folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace scenetest
