#include "engine/settings/SettingsOptions.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/settings/SettingsCheck.hpp"

namespace engine {

namespace {
struct ParsedOptions {
    std::string configFile;
    std::vector<std::string> assignments;
};

CLI::ValidationError settingsError(const std::string& message) {
    return CLI::ValidationError(message, kSettingsExitCode);
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

// The file given with --config must be there and readable; the one in the default place is
// the player's own and may be missing, and when it cannot be read the game says so and goes on
// without it.
void loadSettingsFile(Settings& settings, const std::string& named) {
    if (!named.empty()) {
        std::error_code ec;
        if (!std::filesystem::exists(named, ec))
            throw settingsError("settings: --config " + named + " does not exist");
        if (std::string error = settings.loadFile(named); !error.empty())
            throw settingsError(error);
        return;
    }
    if (std::string error = settings.loadFile(defaultSettingsPath()); !error.empty())
        std::fprintf(stderr, "%s; going on without it\n", error.c_str());
}
}  // namespace

void addSettingsOptions(CLI::App& app, Settings& settings) {
    auto parsed = std::make_shared<ParsedOptions>();
    app.add_option("--config", parsed->configFile, "Settings file (TOML, at most 1 MiB)");
    app.add_option("--set", parsed->assignments, "Override one setting: KEY=VALUE (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);  // one pair per --set, so a later word is not swallowed
    app.parse_complete_callback([parsed, &settings] {
        loadSettingsFile(settings, parsed->configFile);
        settings.loadEnvironment(environ);
        for (const std::string& assignment : parsed->assignments)
            if (!settings.setAssignment(assignment, "the command line"))
                throw settingsError("settings: --set expects KEY=VALUE, got \"" + assignment +
                                    "\"");
        const SettingsReport report = checkSettings(settings);
        for (const std::string& warning : report.warnings)
            std::fprintf(stderr, "%s\n", warning.c_str());
        if (!report.errors.empty()) throw settingsError(joinedLines(report.errors));
    });
}

}  // namespace engine
