#pragma once

// Running a program from a test through the shell: its exit code and what it wrote to the
// standard output.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct CommandRun {
    int exitCode = -1;  // -1 when it could not start or did not exit
    std::string out;
};

inline CommandRun runCommand(const std::string& command) {
    CommandRun r;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
