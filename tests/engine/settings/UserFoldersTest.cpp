/*
 * Checks how per-user paths are chosen, first through xdgFolder, which takes its inputs as
 * arguments, then through the default preferences and settings paths, which follow the process
 * environment. EnvironmentTest restores each variable changed through setVariable.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/PrefStore.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/settings/UserFolders.hpp"

using engine::xdgFolder;

TEST(UserFoldersTest, XdgValueWhenAbsoluteElseUnderHome) {
    // An absolute value wins; an empty, relative or null one falls back to the folder under home.
    // With no home either, the bare relative folder is returned.
    EXPECT_EQ(xdgFolder("/x/data", "/home/u", ".local/share"), "/x/data");
    EXPECT_EQ(xdgFolder("", "/home/u", ".local/share"), "/home/u/.local/share");
    EXPECT_EQ(xdgFolder("relative/x", "/home/u", ".config"), "/home/u/.config");
    EXPECT_EQ(xdgFolder(nullptr, "/home/u", ".config"), "/home/u/.config");
    EXPECT_EQ(xdgFolder(nullptr, nullptr, ".config"), ".config");
}

namespace {
// Sets environment variables for one test and puts the old values back after.
class EnvironmentTest : public ::testing::Test {
protected:
    void setVariable(const char* name, const char* value) {
        const char* old = getenv(name);
        // The old value must be copied before setenv, which may invalidate the pointer from
        // getenv.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value, 1);
    }
    void TearDown() override {
        // Newest first matters when a variable is set twice: XDG_DATA_HOME goes back to "/data"
        // and then to its value from before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

TEST_F(EnvironmentTest, DefaultPathsFollowTheirOwnVariables) {
    setVariable("HOME", "/home/player");
    setVariable("XDG_DATA_HOME", "/data");
    setVariable("XDG_CONFIG_HOME", "/config");
    EXPECT_EQ(engine::defaultPrefsPath(), "/data/dicerace/prefs.sqlite3");
    EXPECT_EQ(engine::defaultSettingsPath(), "/config/dicerace/settings.toml");

    setVariable("XDG_DATA_HOME", "");
    setVariable("XDG_CONFIG_HOME", "");
    EXPECT_EQ(engine::defaultPrefsPath(), "/home/player/.local/share/dicerace/prefs.sqlite3");
    EXPECT_EQ(engine::defaultSettingsPath(), "/home/player/.config/dicerace/settings.toml");
}
