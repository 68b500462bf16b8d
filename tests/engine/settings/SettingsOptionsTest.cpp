#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/SettingsOptions.hpp"

using engine::Settings;

namespace {

class SettingsOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "options-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        config = write("settings.toml", "[window]\nwidth = 500\nheight = 900\n");
        const char* old = getenv("DICERACE_WINDOW_HEIGHT");
        savedHeight = old ? std::optional<std::string>(old) : std::nullopt;
    }
    void TearDown() override {
        if (savedHeight)
            setenv("DICERACE_WINDOW_HEIGHT", savedHeight->c_str(), 1);
        else
            unsetenv("DICERACE_WINDOW_HEIGHT");
        std::filesystem::remove_all(folder);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // Parses a command line into fresh settings.
    Settings parse(std::initializer_list<std::string> arguments) {
        CLI::App app("test");
        Settings settings;
        engine::addSettingsOptions(app, settings);
        std::vector<std::string> words{"dicerace"};
        words.insert(words.end(), arguments);
        std::vector<const char*> argv;
        for (const auto& word : words) argv.push_back(word.c_str());
        app.parse(static_cast<int>(argv.size()), argv.data());
        return settings;
    }

    std::filesystem::path folder;
    std::string config;
    std::optional<std::string> savedHeight;
};

}  // namespace

TEST_F(SettingsOptionsTest, ConfigThenEnvironmentThenEachSetInOrder) {
    setenv("DICERACE_WINDOW_HEIGHT", "1000", 1);
    Settings settings = parse({"--config", config, "--set", "window.width=600", "--set",
                               "net.backend=http://h/?a=b", "--set", "window.width=700"});
    EXPECT_EQ(settings.getInt("window.width", 0), 700);
    EXPECT_EQ(settings.getInt("window.height", 0), 1000);
    EXPECT_EQ(settings.getString("net.backend"), "http://h/?a=b");

    Settings overridden = parse({"--config", config, "--set", "window.height=1100"});
    EXPECT_EQ(overridden.getInt("window.height", 0), 1100);
}

TEST_F(SettingsOptionsTest, BadOptionsFailTheParse) {
    const std::string broken = write("broken.toml", "[window\n");
    EXPECT_THROW(parse({"--config", broken}), CLI::ValidationError);
    EXPECT_THROW(parse({"--config", (folder / "absent.toml").string()}), CLI::ParseError);
    EXPECT_THROW(parse({"--config", config, "--set", "window.width"}), CLI::ValidationError);
    EXPECT_THROW(parse({"--config", config, "--set", "a=1", "b=2"}), CLI::ParseError)
        << "one pair per --set";
}
