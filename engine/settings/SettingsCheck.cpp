/*
 * Checks loaded settings and sorts what it finds into errors and warnings. Values are tested
 * against a small table of rules, then held keys and leftover environment variables are looked at
 * for unknown names. It gathers every problem instead of stopping at the first, and it sees only
 * what has been loaded, so it belongs after the last source.
 */
#include "engine/settings/SettingsCheck.hpp"

#include <functional>
#include <string_view>

#include "engine/random/Seed.hpp"

namespace engine {

namespace {

// One key with its test and the words for its message; form is called only when the test fails.
struct Rule {
    std::string_view key;
    const char* what;  // "a seed"
    std::function<bool(const Settings&, std::string_view key)> accepts;
    std::function<std::string()> form;
};

bool isSeed(const Settings& settings, std::string_view key) {
    return parseSeed(settings.getString(key)).has_value();
}

// Read as the window reads it; a value that does not convert gives 0, which is out of range.
bool isWindowSide(const Settings& settings, std::string_view key) {
    const int side = settings.getInt(key, 0);
    return side >= kMinWindowSide && side <= kMaxWindowSide;
}

std::string windowSideForm() {
    return "a whole number from " + std::to_string(kMinWindowSide) + " to " +
           std::to_string(kMaxWindowSide);
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all = {
        {"game.seed", "a seed", isSeed, seedForm},
        {"window.width", "a window width", isWindowSide, windowSideForm},
        {"window.height", "a window height", isWindowSide, windowSideForm},
    };
    return all;
}

// Relies on the default origin text of setAssignment. If the two drift apart, unknown command line
// keys drop from errors to warnings.
bool fromCommandLine(const std::string& origin) {
    return origin.starts_with("the command line");
}

}  // namespace

SettingsReport checkSettings(const Settings& settings) {
    SettingsReport report;
    for (const Rule& rule : rules()) {
        // An unset key reaches its rule as empty text or as the fallback.
        if (rule.accepts(settings, rule.key)) continue;
        const std::string value = settings.getString(rule.key);
        report.errors.push_back("settings: " + std::string(rule.key) + " = \"" + value +
                                "\" from " + settings.origin(rule.key) + " is not " + rule.what +
                                "; it takes " + rule.form());
    }
    for (const std::string& key : settings.keys()) {
        // Known keys without a rule pass in silence, whatever their value.
        if (settings.isKnown(key)) continue;
        const std::string origin = settings.origin(key);
        const std::string message =
            "settings: \"" + key + "\" from " + origin + " is not a setting of this game";
        if (fromCommandLine(origin))
            report.errors.push_back(message + " (see the Settings table of the README)");
        else
            report.warnings.push_back(message + "; it is ignored");
    }
    for (const std::string& name : settings.unmatchedEnvironment())
        report.warnings.push_back("settings: environment variable " + name +
                                  " names no setting of this game; it is ignored");
    return report;
}

}  // namespace engine
