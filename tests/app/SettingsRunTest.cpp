/*
 * Starts the built game as a child process through the shell and judges it from outside: by its
 * exit code, its standard output and its standard error. Each test gets a temporary folder that
 * holds its settings files, the captured output and the default settings place. Together the tests
 * pin down which source of a setting wins, how one seed may be spelled, and which bad input stops
 * the game with exit code 2 or only earns a message.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run left behind. An exit code of -1 means the shell's status was no normal exit, so it
// matches none of the codes the tests expect.
struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// AddressSanitizer maps far more address space than any cap would allow.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMemoryCap = "";
#else
// ulimit counts in KiB, so this is about 4 GB. The limit is set in the same shell that then starts
// the game, which inherits it.
constexpr const char* kMemoryCap = "ulimit -v 4000000; ";
#endif

// Runs the game in a folder of its own, with no settings file in the default place unless a
// test puts one there. `environment` is "NAME=value ..." for env(1). A run that reads without
// end is stopped by timeout(1) and its memory is capped, so a failing test ends.
class SettingsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "settings-run-XXXXXX";
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // buffer, and the folder is known only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    GameRun run(const std::string& args, const std::string& environment = "") {
        const fs::path out = folder / "out.txt", err = folder / "err.txt";
        // The shell splits `args` and `environment` into words, so neither may hold a path with
        // spaces unless it is quoted. `environment` comes after the fixed variables and can
        // therefore override them. Both output files are overwritten by the next run, which is why
        // they are read back before returning.
        const std::string command =
            std::string(kMemoryCap) + "env XDG_CONFIG_HOME='" + folder.string() +
            "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " timeout 20 " +
            DICERACE_BINARY + " " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        GameRun r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readAll(out);
        r.err = readAll(err);
        return r;
    }
    // Returns the full path, ready for --config. The temporary stream closes at the end of its
    // statement, so the text is on disk before a game is started.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path folder;
};

// The event log goes to standard output, so comparing `out` of two runs compares what happened in
// them.
const std::string kShortRun = "--headless --scene EngineDemo --fast --time-limit 2 --event-log -";

}  // namespace

TEST_F(SettingsRunTest, ASeedThatIsNotAPlainWholeNumberIsRefusedWhereverItCameFrom) {
    // In both files the seed stands on the second line, which the messages must point to as ":2".
    const std::string file = write("seed.toml", "[game]\nseed = \"12abc\"\n");
    const std::string fractional = write("fractional.toml", "[game]\nseed = 4.7\n");
    struct Case {
        std::string args, environment;
        std::vector<std::string> mentions;
    };
    // Each message must quote the value as it was written and, where listed, name its source.
    // 18446744073709551616 is 2^64, one more than the largest seed, so it catches a parser that
    // wraps around to 0. The 4.7 in a file is a TOML number, not text, and must not be cut down to
    // 4.
    const Case cases[] = {
        {"--seed -1", "", {"--seed \"-1\"", "command line"}},
        {"--seed 4.7", "", {"--seed \"4.7\""}},
        {"--seed 1e3", "", {"--seed \"1e3\""}},
        {"--seed 18446744073709551616", "", {"--seed \"18446744073709551616\""}},
        {"--set game.seed=12abc", "", {"game.seed = \"12abc\"", "command line"}},
        {"", "DICERACE_GAME_SEED=1e3", {"game.seed = \"1e3\"", "DICERACE_GAME_SEED"}},
        {"--config " + file, "", {"game.seed = \"12abc\"", file + ":2"}},
        {"--config " + fractional, "", {"game.seed = \"4.7\"", fractional + ":2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.environment);
        const GameRun r = run(kShortRun + " " + c.args, c.environment);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.out, "") << "nothing is played";
        for (const std::string& part : c.mentions)
            EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("0 to 18446744073709551615"), std::string::npos) << r.err;
    }
    // The window and the simulation refuse it too, before a window opens or a match is played.
    const std::string shot = (folder / "shot.png").string();
    // These leave out kShortRun, since its --headless and --scene would pick another way of
    // running.
    const std::vector<std::string> elsewhere = {
        "--set game.seed=abc --screenshot " + shot + " --after 0",
        "--matches 1 --scene GameScene_0 --set game.seed=abc"};
    for (const std::string& args : elsewhere) {
        const GameRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.err;
        EXPECT_NE(r.err.find("game.seed = \"abc\""), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(shot));
    }
}

TEST_F(SettingsRunTest, OneSeedWrittenAnyWayPlaysOneMatch) {
    const GameRun flag = run(kShortRun + " --seed 5");
    ASSERT_EQ(flag.exitCode, 0) << flag.err;
    // Without this, runs that all print nothing would count as equal below.
    ASSERT_FALSE(flag.out.empty());
    const std::string asInteger = write("int.toml", "[game]\nseed = 5\n");
    // Leading zeros do not change the number: "005" is decimal 5, as from the flag.
    const std::string asText = write("text.toml", "game.seed = \"005\"\n");
    EXPECT_EQ(run(kShortRun + " --config " + asInteger).out, flag.out);
    EXPECT_EQ(run(kShortRun + " --config " + asText).out, flag.out);
    EXPECT_EQ(run(kShortRun, "DICERACE_GAME_SEED=5").out, flag.out);
    EXPECT_EQ(run(kShortRun + " --set game.seed=5").out, flag.out);

    // Written as text because a TOML integer is a signed 64-bit number, which ends at
    // 9223372036854775807.
    const std::string largest = write("largest.toml", "game.seed = \"18446744073709551615\"\n");
    const GameRun top = run(kShortRun + " --seed 18446744073709551615");
    ASSERT_EQ(top.exitCode, 0) << top.err;
    EXPECT_EQ(run(kShortRun + " --config " + largest).out, top.out);
    // Shows that the seed matters at all; if it were ignored, every comparison above would pass.
    EXPECT_NE(top.out, flag.out);
}

namespace {
// The simulation's statistics without its first line, which tells the speed of this machine.
std::string statistics(const std::string& out) {
    // With no newline in the text, find gives npos, and npos + 1 wraps to 0, so the whole text is
    // kept.
    return out.substr(out.find('\n') + 1);
}
}  // namespace

TEST_F(SettingsRunTest, TheSimulationTakesItsFirstSeedFromTheSettingsUnlessGivenOne) {
    const std::string sim = "--matches 2 --scene GameScene_2";
    const GameRun flag = run(sim + " --seed 9");
    ASSERT_EQ(flag.exitCode, 0) << flag.err;
    const GameRun set = run(sim + " --set game.seed=9");
    // The two seeds disagree on purpose: --seed must win over game.seed, so this has to equal the
    // run with 9.
    const GameRun both = run(sim + " --set game.seed=30 --seed 9");
    const GameRun other = run(sim + " --seed 30");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(statistics(set.out), statistics(flag.out));
    EXPECT_EQ(statistics(both.out), statistics(flag.out));
    // Seed 30 gives other statistics, so the match just above cannot come from a run that used 30.
    EXPECT_NE(statistics(other.out), statistics(flag.out));
}

TEST_F(SettingsRunTest, ASettingsFileMustBeASmallRegularFile) {
    // Opening a pipe that nobody writes to blocks, so a game that simply opened it would hang
    // until timeout ends it, with a code other than 2.
    const std::string fifo = (folder / "settings.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Two MiB of '#' is one long TOML comment, so the size is the only thing wrong with it.
    std::string big(2 * 1024 * 1024, '#');
    const std::string oversized = write("big.toml", big);
    for (const std::string& config : {fifo, std::string("/dev/zero"), oversized}) {
        SCOPED_TRACE(config);
        const GameRun r = run(kShortRun + " --config " + config);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(config), std::string::npos) << r.err;
    }

    // In the default place, such a file is passed over with a word, and the game goes on.
    fs::create_directories(folder / "dicerace");
    // This is where the game looks by default, because run() points XDG_CONFIG_HOME at the folder.
    ASSERT_EQ(mkfifo((folder / "dicerace" / "settings.toml").c_str(), 0600), 0);
    const GameRun passed = run(kShortRun + " --seed 3");
    EXPECT_EQ(passed.exitCode, 0) << passed.err;
    EXPECT_NE(passed.err.find("dicerace/settings.toml is not a regular file"), std::string::npos)
        << passed.err;
}

TEST_F(SettingsRunTest, NamesThatAreNoSettingAreReported) {
    const std::string file = write("typo.toml", "[window]\nwidht = 500\n");
    const GameRun fromFile = run(kShortRun + " --config " + file, "DICERACE_WINDOW_HIGHT=900");
    // An unknown name in a file or in the environment is reported but does not stop the run.
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_NE(fromFile.err.find("\"window.widht\" from " + file + ":2"), std::string::npos)
        << fromFile.err;
    EXPECT_NE(fromFile.err.find("DICERACE_WINDOW_HIGHT"), std::string::npos) << fromFile.err;

    // The same misspelling on the command line is an error.
    const GameRun fromCommandLine = run(kShortRun + " --set window.widht=500");
    EXPECT_EQ(fromCommandLine.exitCode, 2);
    EXPECT_NE(fromCommandLine.err.find("\"window.widht\""), std::string::npos)
        << fromCommandLine.err;

    // Here the name is right and the value is not a number, which is refused as well.
    const GameRun badValue = run(kShortRun + " --set window.width=abc");
    EXPECT_EQ(badValue.exitCode, 2);
    EXPECT_NE(badValue.err.find("window.width = \"abc\" from the command line"), std::string::npos)
        << badValue.err;
}
