/*
 * Runs a real nats-server as a child process for the lifetime of one object. The constructor finds
 * the program, makes a temporary folder, then spawns the server on a free port and polls until a
 * connection succeeds, with up to five attempts. A filled url_ marks success, and a positive pid_
 * marks a child still to be stopped and reaped. The destructor ends the child before it deletes
 * the folder.
 */
#include "NatsServer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace relaytest {

namespace {

namespace fs = std::filesystem;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// nats-server takes no port 0: the system names a free port, which is let go for it.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    int port = 0;
    // Binding to port 0 lets the system choose, and getsockname then writes the chosen port back
    // into address.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

bool accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    // A completed connect is the sign of readiness; the probe connection is closed at once and
    // sends nothing.
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

}  // namespace

std::string NatsServer::binary() {
    std::vector<fs::path> places;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');) places.emplace_back(dir);
    }
    // Debian puts it among the system programs, which a user's PATH may leave out.
    places.emplace_back("/usr/sbin");
    // Folders are tried in PATH order with /usr/sbin last, so the first executable match wins.
    for (const fs::path& dir : places) {
        fs::path candidate = dir / "nats-server";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool NatsServer::required() {
    const char* value = std::getenv("TESTS_REQUIRE_NATS");
    // Unset, empty and "0" all mean not required; any other text means required.
    return value && *value && std::string(value) != "0";
}

NatsServer::NatsServer() {
    std::string program = binary();
    if (program.empty()) return;
    std::string pattern = (fs::temp_directory_path() / "dicerace-nats-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    const std::string log = folder_ + "/log";
    for (int attempt = 0; attempt < 5 && url_.empty(); ++attempt) {
        int port = freePort();
        std::vector<std::string> args = {
            program, "-a",  "127.0.0.1",       "-p", std::to_string(port),
            "-js",   "-sd", folder_ + "/store"};
        // argv points into the strings of args, so args must stay unchanged until the spawn;
        // posix_spawn needs the closing null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Standard output goes to the log and standard error is then duplicated onto it, so the
        // order of these two actions matters. Appending keeps the output of earlier attempts.
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&files);
        if (pid_ < 0) return;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (accepts(port)) {
                url_ = "nats://127.0.0.1:" + std::to_string(port);
                break;
            }
            // Someone else took the port in between: try another.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Ten seconds passed without a connection: the child is killed and reaped before the next
        // attempt, which uses the same store folder.
        if (url_.empty() && pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
}

NatsServer::~NatsServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string NatsServer::log() const {
    std::ifstream in(folder_ + "/log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace relaytest
