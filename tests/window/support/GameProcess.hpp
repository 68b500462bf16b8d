#pragma once

// Runs the game program as a child process with an environment of its own, and can stop it
// the way a player closing the window does (SIGTERM, which SDL turns into a quit) or kill it
// when it does not end by itself. Its output goes to files, read back when it has ended.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace windowtest {

struct GameProcess {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> setEnv;
    std::vector<std::string> unsetEnv;
    double stopAfterSeconds = 0;  // > 0: SIGTERM after this long
    double killAfterSeconds = 60;

    struct Result {
        bool exited = false;  // false: it had to be killed, or did not start
        int exitCode = -1;
        std::string out, err;
        double wallSeconds = 0;
    };

    Result run() const {
        namespace fs = std::filesystem;
        const fs::path outFile =
            fs::temp_directory_path() / ("dicerace-child-" + std::to_string(::getpid()) + ".out");
        const fs::path errFile = fs::path(outFile).replace_extension(".err");
        const auto begin = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) startChild(outFile, errFile);
        Result r;
        if (pid < 0) return r;
        r.exited = waitOrStop(pid, begin, r.exitCode);
        r.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        r.out = slurp(outFile);
        r.err = slurp(errFile);
        fs::remove(outFile);
        fs::remove(errFile);
        return r;
    }

private:
    [[noreturn]] void startChild(const std::filesystem::path& out,
                                 const std::filesystem::path& err) const {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            std::_Exit(127);
        for (const auto& name : unsetEnv) ::unsetenv(name.c_str());
        for (const auto& [name, value] : setEnv) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(DICERACE_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(DICERACE_BINARY, argv.data());
        std::_Exit(127);
    }

    bool waitOrStop(pid_t pid, std::chrono::steady_clock::time_point begin, int& code) const {
        bool stopped = false;
        for (;;) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                if (!WIFEXITED(status)) return false;
                code = WEXITSTATUS(status);
                return true;
            }
            const double t =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (t > killAfterSeconds) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return false;
            }
            if (stopAfterSeconds > 0 && !stopped && t > stopAfterSeconds) {
                ::kill(pid, SIGTERM);
                stopped = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    static std::string slurp(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace windowtest
