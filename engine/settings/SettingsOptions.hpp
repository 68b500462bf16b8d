#pragma once

// The command-line side of Settings.

#include <CLI/CLI.hpp>

#include "engine/settings/Settings.hpp"

namespace engine {

// The exit code of a program whose settings or arguments cannot be used.
inline constexpr int kSettingsExitCode = 2;

// Adds --config FILE and --set KEY=VALUE (repeatable) to `app`. Once parsing completes,
// `settings` loads in rising precedence: the file (--config, else defaultSettingsPath()), the
// DICERACE_* environment, then every --set in the order given; then checkSettings runs.
// A --config file that is missing or cannot be read, a --set without '=' and every error of
// checkSettings fail the parse with a CLI::ValidationError whose exit code is
// kSettingsExitCode; a default file that cannot be read, and the warnings of checkSettings,
// are reported on standard error and the game goes on (without that file). Takes app's
// parse-complete callback.
void addSettingsOptions(CLI::App& app, Settings& settings);

}  // namespace engine
