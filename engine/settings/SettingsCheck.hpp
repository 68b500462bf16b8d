#pragma once

// Checks loaded settings before the game reads them: a value its key cannot take is an error
// (the game must not start on a guess), a name that is no setting of the game is a warning.
// Every message names the key, its value where it has one, and where it came from.

#include <string>
#include <vector>

#include "engine/settings/Settings.hpp"

namespace engine {

struct SettingsReport {
    std::vector<std::string> errors;    // values that cannot be used
    std::vector<std::string> warnings;  // names that are no setting, and so change nothing
};

// Values: game.seed must be a seed (see parseSeed); window.width and window.height whole
// numbers from kMinWindowSide to kMaxWindowSide; the others are free text. Names: a key that
// is not known from a file or the environment, and a DICERACE_* variable that names no key,
// are warnings (a file or an environment may serve another version of the game); a key set
// on the command line that is not known is an error, as it can only be a slip.
SettingsReport checkSettings(const Settings& settings);

inline constexpr int kMinWindowSide = 100;
inline constexpr int kMaxWindowSide = 10000;

}  // namespace engine
