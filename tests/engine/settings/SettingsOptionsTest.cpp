/*
 * Parses command lines with the options that addSettingsOptions registers on a CLI::App, using
 * real files and real environment variables. The fixture gives each test a temporary folder with a
 * small config file and records the variables the tests change, so that TearDown can put them
 * back. Tests call parse for the resulting Settings, or failure when they need the exit code and
 * message of the exception parse throws.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings/SettingsOptions.hpp"

using engine::Settings;

namespace {

class SettingsOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "options-XXXXXX";
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable string, and
        // folder can be taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        config = write("settings.toml", "[window]\nwidth = 500\nheight = 900\n");
        for (const char* name : kTouchedVariables) {
            const char* old = getenv(name);
            // An unset variable is kept as nullopt, apart from one set to empty, because the two
            // are restored differently.
            saved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
    }
    void TearDown() override {
        // saved runs parallel to kTouchedVariables. Counting by saved means that only variables
        // actually recorded are restored if SetUp stopped early.
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(kTouchedVariables[i], saved[i]->c_str(), 1);
            else
                unsetenv(kTouchedVariables[i]);
        }
        std::filesystem::remove_all(folder);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    // Parses a command line into fresh settings.
    Settings parse(const std::vector<std::string>& arguments) {
        CLI::App app("test");
        Settings settings;
        engine::addSettingsOptions(app, settings);
        std::vector<std::string> words{"dicerace"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // argv borrows its pointers from words, so words must be complete before this loop and
        // outlive the parse. The first word takes the place of the program name.
        std::vector<const char*> argv;
        for (const auto& word : words) argv.push_back(word.c_str());
        app.parse(static_cast<int>(argv.size()), argv.data());
        return settings;
    }

    // Runs parse and returns the exit code and message of the error it fails with.
    std::pair<int, std::string> failure(const std::vector<std::string>& arguments) {
        try {
            parse(arguments);
        } catch (const CLI::Error& error) {
            return {error.get_exit_code(), error.what()};
        }
        // Reached when parse succeeds; the code 0 then fails a test that expects 2, with a
        // readable message.
        return {0, "no error"};
    }

    // A test that sets a further variable must list it here, or the change leaks into later tests
    // of the same process.
    static constexpr const char* kTouchedVariables[] = {"DICERACE_WINDOW_HEIGHT",
                                                        "DICERACE_GAME_SEED", "XDG_CONFIG_HOME"};
    std::filesystem::path folder;
    std::string config;
    std::vector<std::optional<std::string>> saved;
};

}  // namespace

TEST_F(SettingsOptionsTest, ConfigThenEnvironmentThenEachSetInOrder) {
    setenv("DICERACE_WINDOW_HEIGHT", "1000", 1);
    // The width goes 500 (file), 600, then 700 (last --set); the height goes 900 (file), then 1000
    // (environment).
    Settings settings = parse({"--config", config, "--set", "window.width=600", "--set",
                               "net.backend=http://h/?a=b", "--set", "window.width=700"});
    EXPECT_EQ(settings.getInt("window.width", 0), 700);
    EXPECT_EQ(settings.getInt("window.height", 0), 1000);
    EXPECT_EQ(settings.getString("net.backend"), "http://h/?a=b");

    // The variable still says 1000, so 1100 shows that --set beats the environment as well as the
    // file.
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

TEST_F(SettingsOptionsTest, SettingsThatCannotBeUsedFailWithExitCodeTwoSayingWhatAndWhere) {
    const std::string fifo = (folder / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit. A line of # is a valid TOML comment, so size is the only reason to
    // refuse it.
    const std::string huge = write("huge.toml", std::string(Settings::kMaxFileBytes + 1, '#'));
    const std::string badSeed = write("seed.toml", "[game]\nseed = \"12abc\"\n");
    // Stays set for every row of the table. The plain config has no seed, so its row fails through
    // this variable alone; in the badSeed row it replaces the file's "12abc", which is why that
    // message must quote "-1" beside the bad width.
    setenv("DICERACE_GAME_SEED", "-1", 1);
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"--config", fifo}, {fifo, "not a regular file"}},
        {{"--config", "/dev/zero"}, {"/dev/zero", "not a regular file"}},
        {{"--config", huge}, {huge, "larger than"}},
        {{"--config", (folder / "absent.toml").string()}, {"absent.toml", "does not exist"}},
        {{"--config", config}, {"game.seed = \"-1\"", "environment variable DICERACE_GAME_SEED"}},
        {{"--config", badSeed, "--set", "window.width=wide"},
         {"window.width = \"wide\" from the command line", "game.seed = \"-1\""}},
        {{"--config", config, "--set", "window.widht=500"}, {"\"window.widht\"", "command line"}},
    };
    for (const auto& [arguments, mentions] : cases) {
        const auto [code, message] = failure(arguments);
        EXPECT_EQ(code, 2) << message;
        for (const std::string& part : mentions)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    unsetenv("DICERACE_GAME_SEED");
    const auto [code, message] = failure({"--config", badSeed});
    EXPECT_EQ(code, 2);
    EXPECT_NE(message.find("game.seed = \"12abc\" from " + badSeed + ":2"), std::string::npos)
        << message;
}

TEST_F(SettingsOptionsTest, ADefaultFileThatCannotBeReadIsSkippedButItsBadValuesAreNot) {
    // Moves the default settings file to dicerace/settings.toml inside the temporary folder, which
    // parse reads when no --config is given.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::filesystem::create_directories(folder / "dicerace");
    const std::string place = (folder / "dicerace" / "settings.toml").string();
    ASSERT_EQ(mkfifo(place.c_str(), 0600), 0);
    EXPECT_EQ(parse({}).getString("window.width"), "450") << "a pipe there is passed over";

    // The pipe has to go first: opening it for writing would block until a reader came.
    std::filesystem::remove(place);
    std::ofstream(place) << "[window]\nwidth = \"abc\"\n";
    const auto [code, message] = failure({});
    EXPECT_EQ(code, 2);
    EXPECT_NE(message.find("window.width = \"abc\" from " + place + ":2"), std::string::npos)
        << message;
}
