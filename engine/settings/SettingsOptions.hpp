#pragma once

// The command-line side of Settings.

#include <CLI/CLI.hpp>

#include "engine/settings/Settings.hpp"

namespace engine {

// Adds --config FILE and --set KEY=VALUE (repeatable) to `app`. Once parsing completes,
// `settings` loads in rising precedence: the file (--config, else defaultSettingsPath()), the
// DICERACE_* environment, then every --set in the order given. A bad --config file or a --set
// without '=' fails the parse with a CLI11 error; a bad default file is reported on standard
// error and the game goes on without it. Takes app's parse-complete callback.
void addSettingsOptions(CLI::App& app, Settings& settings);

}  // namespace engine
