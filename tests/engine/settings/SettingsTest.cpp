/*
 * Exercises Settings as a layered store of text values under dotted keys. Built-in defaults come
 * first, then TOML text or files, the environment and single assignments are laid over them, later
 * calls replacing earlier values. Getters convert the text on reading and return the caller's
 * fallback when it does not convert. Further tests cover where a value came from, which names are
 * known, and which files are refused. The environment is passed in as a lookup function or a
 * NAME=value block, so these tests leave the real one alone.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/Settings.hpp"

using engine::environmentName;
using engine::Settings;

namespace {

// Stands in for the environment. The returned function owns the map, so callers can pass a
// temporary. A name not in the map gives nullopt, which differs from a variable set to empty.
Settings::EnvironmentLookup lookupIn(std::map<std::string, std::string> variables) {
    return
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            if (found == variables.end()) return std::nullopt;
            return found->second;
        };
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "settings-XXXXXX";
        // mkdtemp fills in the X's of the pattern itself, so folder is assigned after it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // The unnamed stream closes at the end of the statement, so a load that follows sees the
        // whole text.
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path folder;
};

}  // namespace

TEST(SettingsTest, DefaultsPointAtLoopbackReferenceServers) {
    // A std::map walks its keys in sorted order, so the list collected below also demands that
    // keys() is sorted and holds no extra key. A new default has to be added here.
    const std::map<std::string, std::string> expected = {
        {"game.seed", "0"},
        {"net.backend", "http://127.0.0.1:8060"},
        {"net.ca_file", ""},
        {"net.game_server", "ws://127.0.0.1:8050"},
        {"net.http_timeout", "10"},
        {"net.old_backend", "http://127.0.0.1:8061"},
        {"net.probe", "http://127.0.0.1:8060/probe"},
        {"prefs.path", ""},
        {"window.height", "800"},
        {"window.width", "450"},
    };
    Settings settings;
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected) {
        keys.push_back(key);
        // The fallback "missing" tells a key whose default is empty, such as net.ca_file, from a
        // key that does not exist.
        EXPECT_EQ(settings.getString(key, "missing"), value) << key;
    }
    EXPECT_EQ(settings.keys(), keys);
}

TEST(SettingsTest, TomlTablesBecomeDottedKeysWithValuesAsText) {
    Settings settings;
    // Covers the ways TOML can nest: root keys ahead of the first table header, a dotted key, a
    // dotted table name and an inline table. All of them end up as one flat dotted key, so size =
    // { width = 500 } under [window] reads as window.size.width.
    const std::string error = settings.loadText(R"(
top = "level"
a.b.c = 1
[net]
game_server = "ws://10.0.0.5:9000"
[audio.music]
volume = 0.5
muted = false
gain = 2.0
[window]
size = { width = 500, height = 900 }
[game]
launch = 1979-05-27
)",
                                                "inline");
    ASSERT_EQ(error, "");
    EXPECT_EQ(settings.getString("top"), "level");
    EXPECT_EQ(settings.getString("a.b.c"), "1");
    EXPECT_EQ(settings.getString("net.game_server"), "ws://10.0.0.5:9000");
    EXPECT_EQ(settings.getString("audio.music.volume"), "0.5");
    EXPECT_EQ(settings.getString("audio.music.muted"), "false");
    EXPECT_EQ(settings.getString("audio.music.gain"), "2.0") << "a float keeps reading as one";
    // "2.0" does not convert to an integer although it is a whole number, so the fallback comes
    // back.
    EXPECT_EQ(settings.getInt("audio.music.gain", -1), -1);
    EXPECT_EQ(settings.getString("window.size.width"), "500");
    EXPECT_EQ(settings.getInt("window.size.height", 0), 900);
    EXPECT_EQ(settings.getString("game.launch"), "1979-05-27");
    EXPECT_EQ(settings.getString("net.backend"), "http://127.0.0.1:8060") << "untouched default";
}

TEST(SettingsTest, AFileWithAnErrorChangesNothing) {
    // Each text begins with a valid width of 999, so a loader that stored values while still
    // reading would leave 999 behind instead of 450. The first two are broken TOML, an unclosed
    // header and a repeated key; the third is valid TOML whose list has no place in a store of
    // single values.
    const std::pair<const char*, const char*> cases[] = {
        {"window.width = 999\n[net\ngame_server = \"x\"\n", ":2:"},  // error on line 2
        {"window.width = 999\nnet.game_server = \"a\"\nnet.game_server = \"b\"\n", ":3:"},
        {"window.width = 999\n[game]\nseeds = [1, 2]\n", "\"game.seeds\" is a list"},
    };
    for (const auto& [text, mentions] : cases) {
        Settings settings;
        const std::string error = settings.loadText(text, "my.toml");
        EXPECT_NE(error.find("my.toml"), std::string::npos) << error;
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
        // The message has to fit on one line, even where the parser's own description might not.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(settings.getString("window.width"), "450") << text;
        EXPECT_EQ(settings.getString("net.game_server"), "ws://127.0.0.1:8050") << text;
        EXPECT_FALSE(settings.has("game.seeds"));
    }
}

TEST_F(SettingsFileTest, MissingFileIsNotAnErrorButAFolderIs) {
    Settings settings;
    // An absent file returns the same empty string as a successful load, so callers cannot tell
    // the two apart by the result.
    EXPECT_EQ(settings.loadFile((folder / "absent.toml").string()), "");
    EXPECT_NE(settings.loadFile(folder.string()), "");
    EXPECT_EQ(settings.getString("window.width"), "450");

    EXPECT_EQ(settings.loadFile(write("ok.toml", "[window]\nwidth = 640\n")), "");
    EXPECT_EQ(settings.getInt("window.width", 0), 640);
    const std::string error = settings.loadFile(write("bad.toml", "width = = 3\n"));
    EXPECT_NE(error.find("bad.toml"), std::string::npos) << error;
    // A failed load keeps what earlier loads set: 640 stays, rather than going back to the default
    // 450.
    EXPECT_EQ(settings.getInt("window.width", 0), 640);
}

TEST_F(SettingsFileTest, FileThenEnvironmentThenCommandLine) {
    Settings settings;
    ASSERT_EQ(settings.loadFile(write("s.toml", R"(
[window]
width = 500
height = 900
[extra]
source = "file"
)")),
              "");
    // Must come after the file: extra.source has no default, and its variable is matched because
    // the file has already created the key.
    settings.loadEnvironment(lookupIn({
        {"DICERACE_WINDOW_WIDTH", "600"},
        {"DICERACE_EXTRA_SOURCE", "environment"},
        {"DICERACE_NOT_A_SETTING", "1"},
    }));
    // The width has now gone from 500 through 600 to 700, while the height keeps the file's 900
    // because no later layer names it.
    settings.set("window.width", "700");

    EXPECT_EQ(settings.getInt("window.width", 0), 700);
    EXPECT_EQ(settings.getInt("window.height", 0), 900);
    EXPECT_EQ(settings.getString("extra.source"), "environment");
    EXPECT_EQ(settings.getString("game.seed"), "0");
    // A lookup can only be asked for names built from existing keys, so this variable creates
    // nothing. Its name could not be turned back into one key anyway, as an underscore may stand
    // for a dot or for itself.
    EXPECT_FALSE(settings.has("not.a.setting"));
    EXPECT_FALSE(settings.has("not.a_setting"));
}

TEST(SettingsTest, EnvironmentNames) {
    // Letters become capitals, dots and hyphens become underscores, digits and underscores stay.
    // Different keys can therefore share a variable: a-b.c and a_b.c both give DICERACE_A_B_C.
    const std::pair<const char*, const char*> cases[] = {
        {"net.game_server", "DICERACE_NET_GAME_SERVER"},
        {"window.width", "DICERACE_WINDOW_WIDTH"},
        {"Mixed.Case9", "DICERACE_MIXED_CASE9"},
        {"a-b.c", "DICERACE_A_B_C"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(environmentName(key), name);
}

TEST(SettingsTest, EnvironmentBlockSetsKnownKeys) {
    std::string seed = "DICERACE_GAME_SEED=42",
                probe = "DICERACE_NET_PROBE=", backend = "DICERACE_NET_BACKEND=http://h/?a=b",
                odd = "NOEQUALS", path = "PATH=/bin";
    // Shaped like the process environment: NAME=value entries ended by a null pointer. The entries
    // point into the strings above, which must stay alive during the call. One entry has no equals
    // sign and one has another prefix, and both are passed over.
    char* block[] = {seed.data(), probe.data(), backend.data(), odd.data(), path.data(), nullptr};
    Settings settings;
    settings.loadEnvironment(block);
    EXPECT_EQ(settings.getInt("game.seed", 0), 42);
    // net.probe has a default, so the empty result below shows that an empty variable replaces it
    // rather than counting as unset.
    EXPECT_TRUE(settings.has("net.probe"));
    EXPECT_EQ(settings.getString("net.probe", "fallback"), "") << "set, to empty";
    EXPECT_EQ(settings.getString("net.backend"), "http://h/?a=b");
    EXPECT_EQ(settings.getString("net.game_server"), "ws://127.0.0.1:8050");
}

namespace {
// One text and what each getter makes of it; nullopt means that the getter must return its
// fallback.
struct ConversionCase {
    const char* text;
    std::optional<int> asInt;
    std::optional<double> asDouble;
    std::optional<bool> asBool;
};
}  // namespace

TEST(SettingsTest, GettersConvertOrFallBack) {
    // Blanks around a number and a single plus sign are accepted, trailing letters and a double
    // sign are not. 1e3 reads as a double but not as an int, and 99999999999 is beyond a 32-bit
    // int. Of the numbers only 1 and 0 are also booleans, and the boolean words ignore case. nan
    // and inf are refused even as doubles.
    const ConversionCase cases[] = {
        {"42", 42, 42.0, std::nullopt},
        {" 42 ", 42, 42.0, std::nullopt},
        {"+7", 7, 7.0, std::nullopt},
        {"-3", -3, -3.0, std::nullopt},
        {"1", 1, 1.0, true},
        {"0", 0, 0.0, false},
        {"2.5", std::nullopt, 2.5, std::nullopt},
        {"1e3", std::nullopt, 1000.0, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.0, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"+-3", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"Off", std::nullopt, std::nullopt, false},
        {"yes", std::nullopt, std::nullopt, true},
    };
    // Neither fallback equals a converted value in the table, so a fallback cannot pass for a
    // conversion.
    constexpr int kIntFallback = -999;
    constexpr double kDoubleFallback = -0.5;
    for (const auto& c : cases) {
        Settings settings;
        settings.set("k", c.text);
        EXPECT_EQ(settings.getInt("k", kIntFallback), c.asInt.value_or(kIntFallback)) << c.text;
        EXPECT_EQ(settings.getDouble("k", kDoubleFallback), c.asDouble.value_or(kDoubleFallback))
            << c.text;
        // Both fallbacks: a value that does not convert shows as each in turn.
        EXPECT_EQ(settings.getBool("k", true), c.asBool.value_or(true)) << c.text;
        EXPECT_EQ(settings.getBool("k", false), c.asBool.value_or(false)) << c.text;
    }
    Settings settings;
    EXPECT_EQ(settings.getInt("missing", 5), 5);
    EXPECT_EQ(settings.getDouble("missing", 1.5), 1.5);
    EXPECT_TRUE(settings.getBool("missing", true));
    EXPECT_EQ(settings.getString("missing", "fb"), "fb");
    EXPECT_FALSE(settings.has("missing"));
}

TEST(SettingsTest, AssignmentsSplitAtTheFirstEquals) {
    Settings settings;
    EXPECT_TRUE(settings.setAssignment("net.backend=http://h/?a=b"));
    EXPECT_EQ(settings.getString("net.backend"), "http://h/?a=b");
    // The blanks around the key are dropped, so this sets game.seed and not a key with spaces in
    // it.
    EXPECT_TRUE(settings.setAssignment(" game.seed =12"));
    EXPECT_EQ(settings.getInt("game.seed", 0), 12);
    // An empty value is a valid assignment, whereas an empty key, as in "=value" below, is
    // refused.
    EXPECT_TRUE(settings.setAssignment("prefs.path="));
    EXPECT_EQ(settings.getString("prefs.path", "fb"), "");

    // Compared again after the refused assignments to show that they added no key.
    const std::vector<std::string> before = settings.keys();
    EXPECT_FALSE(settings.setAssignment("no-equals"));
    EXPECT_FALSE(settings.setAssignment("=value"));
    EXPECT_EQ(settings.keys(), before);
}

TEST_F(SettingsFileTest, EveryValueRemembersWhereItCameFrom) {
    Settings settings;
    const std::string file = write("s.toml", "[window]\nwidth = 500\n\nheight = 900\n");
    ASSERT_EQ(settings.loadFile(file), "");
    settings.loadEnvironment(lookupIn({{"DICERACE_WINDOW_HEIGHT", "1000"}}));
    ASSERT_TRUE(settings.setAssignment("net.backend=http://h", "the command line"));

    EXPECT_EQ(settings.origin("game.seed"), "the built-in defaults");
    EXPECT_TRUE(settings.fromDefault("game.seed"));
    EXPECT_EQ(settings.origin("window.width"), file + ":2");
    EXPECT_FALSE(settings.fromDefault("window.width"));
    EXPECT_EQ(settings.origin("window.height"), "environment variable DICERACE_WINDOW_HEIGHT");
    EXPECT_EQ(settings.origin("net.backend"), "the command line");
    // A key that was never set has an empty origin rather than the one of the defaults.
    EXPECT_EQ(settings.origin("not.set"), "");

    Settings sameAsDefault;
    // The value equals the default on purpose: fromDefault follows who set the value, not whether
    // the text differs.
    sameAsDefault.set("game.seed", "0", "the command line");
    EXPECT_FALSE(sameAsDefault.fromDefault("game.seed")) << "given, even if to the default";
}

TEST(SettingsTest, KnownKeysAreTheGamesOwn) {
    Settings settings;
    // Loading stores the misspelt key like any other, yet isKnown must still refuse it, so being
    // present is not being known. A bare table name such as window is no key either.
    ASSERT_EQ(settings.loadText("[window]\nwidht = 500\n", "s.toml"), "");
    EXPECT_TRUE(settings.isKnown("window.width"));
    EXPECT_TRUE(settings.isKnown("prefs.path"));
    EXPECT_FALSE(settings.isKnown("window.widht"));
    EXPECT_FALSE(settings.isKnown("window"));
}

TEST(SettingsTest, EnvironmentVariablesThatNameNoKeyAreNoted) {
    std::string known = "DICERACE_GAME_SEED=4", typo = "DICERACE_WINDOW_WIDHT=500",
                other = "HOME=/home/a", bare = "DICERACE_=1";
    char* block[] = {known.data(), typo.data(), other.data(), bare.data(), nullptr};
    Settings settings;
    settings.loadEnvironment(block);
    EXPECT_EQ(settings.getString("game.seed"), "4");
    // The block lists the misspelt name first, so this order shows that the result is sorted.
    // Names are kept without their values, and the bare prefix counts as unmatched.
    EXPECT_EQ(settings.unmatchedEnvironment(),
              (std::vector<std::string>{"DICERACE_", "DICERACE_WINDOW_WIDHT"}));
}

namespace {
// Makes a named pipe in `folder`; nothing ever writes to it.
std::string makeFifo(const std::filesystem::path& folder) {
    const std::string path = (folder / "settings.fifo").string();
    // Not ASSERT_EQ, since a fatal assertion needs a function that returns void.
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
}
}  // namespace

TEST_F(SettingsFileTest, OnlyRegularFilesOfAtMostOneMebibyteAreRead) {
    const std::string fifo = makeFifo(folder);
    std::string big = "[window]\nwidth = 640\n";
    // Fills the text up to the limit exactly: the two lines take 21 bytes, so 1048576 - 21 - 1 =
    // 1048554 number signs and a newline make 1048576.
    big += std::string(Settings::kMaxFileBytes - big.size() - 1, '#') + "\n";
    ASSERT_EQ(big.size(), Settings::kMaxFileBytes);
    const std::string atTheLimit = write("limit.toml", big);
    // One more newline passes the limit by a single byte while the TOML stays valid.
    const std::string overTheLimit = write("over.toml", big + "\n");

    Settings settings;
    // Reading a pipe as a file would wait for a writer; the guard lets a failing run end.
    auto fromFifo = std::async(std::launch::async, [&] { return Settings().loadFile(fifo); });
    // On a timeout the loader is taken to be stuck waiting for a writer. Opening the write end
    // releases it and closing that end gives it end of file, so the get() below can return.
    // O_NONBLOCK makes the open fail instead of waiting when no reader is there.
    if (fromFifo.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
        ADD_FAILURE() << "reading the pipe waited for a writer";
    }
    const std::pair<std::string, std::string> refused[] = {
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {overTheLimit, "is larger than 1048576 bytes"},
        {folder.string(), "is a folder"},
    };
    for (const auto& [path, mentions] : refused) {
        // The pipe was already tried on the other thread with a Settings of its own. A future
        // gives its result once, so the pipe may appear in the table only once.
        const std::string error = path == fifo ? fromFifo.get() : settings.loadFile(path);
        EXPECT_NE(error.find(path + " " + mentions), std::string::npos) << error;
    }
    // None of the refused files changed anything; the file of exactly the permitted size then
    // loads and brings 640.
    EXPECT_EQ(settings.getString("window.width"), "450");
    EXPECT_EQ(settings.loadFile(atTheLimit), "");
    EXPECT_EQ(settings.getString("window.width"), "640");
}
