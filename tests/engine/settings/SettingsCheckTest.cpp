/*
 * Runs checkSettings on filled Settings objects and inspects the errors and warnings of the report
 * it returns. Single values are tried from a table, one fresh Settings per row. Names that match
 * no setting are then given through a file, the environment and the command line in turn. Messages
 * are matched by fragments through anyMentions, so their wording can change as long as the key,
 * value and origin stay together in one message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings/SettingsCheck.hpp"

using engine::checkSettings;
using engine::Settings;

namespace {

struct ValueCase {
    const char* key;
    const char* value;
    bool usable;
};

// True when one of `lines` holds every one of `parts`.
bool anyMentions(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    // The parts must all sit in the same line; a key in one message and its origin in another is
    // no match.
    for (const std::string& line : lines) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace

TEST(SettingsCheckTest, TheBuiltInDefaultsPass) {
    const engine::SettingsReport report = checkSettings(Settings());
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
}

TEST(SettingsCheckTest, AValueItsKeyCannotTakeIsAnErrorNamingKeyValueAndPlace) {
    // Pins both ends of each range: 99 fails and 100 passes for the width, 10000 passes and 10001
    // fails for the height. 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value.
    const ValueCase cases[] = {
        {"game.seed", "5", true},
        {"game.seed", "18446744073709551615", true},
        {"game.seed", "-1", false},
        {"game.seed", "12abc", false},
        {"game.seed", "1e3", false},
        {"game.seed", "4.7", false},
        {"game.seed", "", false},
        {"window.width", "640", true},
        {"window.width", "100", true},
        {"window.height", "10000", true},
        {"window.width", "abc", false},
        {"window.width", "99", false},
        {"window.height", "10001", false},
        {"window.height", "800.5", false},
        {"net.backend", "anything at all", true},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Settings settings;
        settings.set(c.key, c.value, "/home/a/settings.toml:7");
        const engine::SettingsReport report = checkSettings(settings);
        EXPECT_TRUE(report.warnings.empty());
        if (c.usable) {
            EXPECT_TRUE(report.errors.empty());
            continue;
        }
        // Must be fatal, since the failure message below reads errors[0].
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_TRUE(anyMentions(report.errors, {std::string(c.key) + " = \"" + c.value + "\"",
                                                "from /home/a/settings.toml:7"}))
            << report.errors[0];
    }
}

TEST(SettingsCheckTest,
     NamesThatAreNoSettingWarnFromAFileOrTheEnvironmentAndFailFromTheCommandLine) {
    Settings settings;
    // The misspelt key is on the third line of the text, hence my.toml:3 below.
    ASSERT_EQ(settings.loadText("[window]\nwidth = 500\nwidht = 500\n", "my.toml"), "");
    std::string typo = "DICERACE_WINDOW_HIGHT=900";
    char* block[] = {typo.data(), nullptr};
    settings.loadEnvironment(block);
    engine::SettingsReport report = checkSettings(settings);
    EXPECT_TRUE(report.errors.empty());
    ASSERT_EQ(report.warnings.size(), 2u);
    EXPECT_TRUE(anyMentions(report.warnings, {"\"window.widht\"", "my.toml:3"}));
    EXPECT_TRUE(anyMentions(report.warnings, {"DICERACE_WINDOW_HIGHT"}));

    ASSERT_TRUE(settings.setAssignment("game.sead=4", "the command line"));
    // Both earlier misspellings are still in these settings, so exactly one error shows that they
    // stay warnings.
    report = checkSettings(settings);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(anyMentions(report.errors, {"\"game.sead\"", "the command line"}));
}
