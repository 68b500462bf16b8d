#pragma once

#include <optional>

#include "servers/relay/Settings.hpp"

namespace relay {

// The parsed command line, or the exit code when the program should stop at once (--help
// gives 0, a bad command line 2, with its message printed).
struct Parsed {
    std::optional<Settings> settings;
    int exitCode = 0;
};

Parsed parseCommandLine(int argc, char** argv);

}  // namespace relay
