#pragma once

// The command line: serving (no command) or one of the operator commands, all on the same
// --database.

#include <cstdint>
#include <optional>
#include <string>

#include "servers/backend/Settings.hpp"

namespace backend {

enum class Command { Serve, AddNews, ListReports, Gift };

struct Invocation {
    Command command = Command::Serve;
    Settings settings;
    std::string newsText;
    std::int32_t newsVersion = 60;  // the game shows news whose version is at least 60
    std::string giftId;
    std::int32_t giftCoins = 0;
};

// The parsed command line, or the exit code when the program should stop at once (--help
// gives 0, a bad command line 2, with its message printed).
struct Parsed {
    std::optional<Invocation> invocation;
    int exitCode = 0;
};

Parsed parseCommandLine(int argc, char** argv);

}  // namespace backend
