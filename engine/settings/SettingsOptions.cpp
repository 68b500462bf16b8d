#include "engine/settings/SettingsOptions.hpp"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {
struct ParsedOptions {
    std::string configFile;
    std::vector<std::string> assignments;
};
}  // namespace

void addSettingsOptions(CLI::App& app, Settings& settings) {
    auto parsed = std::make_shared<ParsedOptions>();
    app.add_option("--config", parsed->configFile, "Settings file (TOML)")
        ->check(CLI::ExistingFile);
    app.add_option("--set", parsed->assignments, "Override one setting: KEY=VALUE (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);  // one pair per --set, so a later word is not swallowed
    app.parse_complete_callback([parsed, &settings] {
        const bool named = !parsed->configFile.empty();
        const std::string error =
            settings.loadFile(named ? parsed->configFile : defaultSettingsPath());
        if (!error.empty()) {
            if (named) throw CLI::ValidationError("--config", error);
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        settings.loadEnvironment(environ);
        for (const std::string& assignment : parsed->assignments)
            if (!settings.setAssignment(assignment))
                throw CLI::ValidationError("--set",
                                           "expects KEY=VALUE, got \"" + assignment + "\"");
    });
}

}  // namespace engine
