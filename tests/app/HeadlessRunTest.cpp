/*
 * Starts the built game as a separate process and judges it by what a caller sees: its exit code,
 * its printed text and, in one test, the time it took. runGame builds the shell command, and
 * parseLines turns an event log printed to stdout into JSON objects for the tests to search. Runs
 * that should be the same are compared as whole output, so one differing event fails them. Exit
 * code 2 is expected for refused input or a log that cannot be written, 4 for a script that fails
 * while it runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShellCommand.hpp"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string out;
    double wallSeconds = 0;
};

// Runs the game binary with the given arguments; stderr is left out unless `errors` says where
// it goes ("2>&1": with stdout). `env` comes before the command ("NAME=value ...").
GameRun runGame(const std::string& args, const std::string& errors = "2>/dev/null",
                const std::string& env = "") {
    // The shell reads this line unquoted, so `args` may carry redirections of its own, and `env`
    // must come first to count as assignments for this one command.
    std::string cmd = env + " " + std::string(DICERACE_BINARY) + " " + args + " " + errors;
    auto begin = std::chrono::steady_clock::now();
    const testing_support::CommandRun run = testing_support::runCommand(cmd);
    GameRun r;
    r.exitCode = run.exitCode;
    r.out = run.out;
    // The time includes starting the process, so it can only serve as a lower bound on how long
    // the game ran.
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return r;
}

// Takes one JSON value per line. A line that is not JSON, an empty one included, makes parse
// throw, which fails the test that called.
std::vector<nlohmann::json> parseLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace

TEST(HeadlessRunTest, ASeededRunReplaysExactlyAndEndsTheRace) {
    GameRun a = runGame("--headless --scene EngineDemo --fast --seed 11 --event-log -");
    GameRun b = runGame("--headless --scene EngineDemo --fast --seed 11 --event-log -");
    // The third run differs only in its seed: without it, a game that ignored the seed would pass
    // the comparison of the first two.
    GameRun c = runGame("--headless --scene EngineDemo --fast --seed 12 --event-log -");
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);

    auto events = parseLines(a.out);
    // Stops here on a short log, as back() below needs at least one event.
    ASSERT_GT(events.size(), 10u);
    double last = 0;
    for (const auto& e : events) {
        // This has to be an ASSERT: indexing a const JSON object by a key it lacks is undefined.
        ASSERT_TRUE(e.contains("t") && e.contains("ev")) << e.dump();
        // Events may share a time; only a step backwards fails.
        EXPECT_GE(e["t"].get<double>(), last) << "events come in time order";
        last = e["t"].get<double>();
    }
    EXPECT_EQ(events.back()["ev"], "end");
}

TEST(HeadlessRunTest, PacedAndFastRunsOfOneSeedAreTheSame) {
    GameRun fast =
        runGame("--headless --scene EngineDemo --fast --seed 5 --time-limit 0.6 --event-log -");
    GameRun paced =
        runGame("--headless --scene EngineDemo --seed 5 --time-limit 0.6 --event-log -");
    ASSERT_EQ(fast.exitCode, 0);
    ASSERT_EQ(paced.exitCode, 0);
    EXPECT_EQ(fast.out, paced.out);
    EXPECT_FALSE(fast.out.empty());
    // The run covers 0.6 s of game time, and the bound of 0.5 s leaves some slack. The fast run
    // gets no time check, since its length depends on the machine.
    EXPECT_GE(paced.wallSeconds, 0.5) << "real-time mode keeps pace with the clock";
}

// A sped-up real-time run plays the same 1/60 s frames as a fast run that skips none: the
// speed the online tests give every client changes no rule.
TEST(HeadlessRunTest, ASpedUpPacedMatchLogsWhatAnEveryFrameFastOneDoes) {
    GameRun sped =
        runGame("--headless --scene GameScene_1 --autoplay --seed 9 --speed 400 --event-log -");
    GameRun fast = runGame(
        "--headless --scene GameScene_1 --autoplay --seed 9 --fast --every-frame --event-log -");
    ASSERT_EQ(sped.exitCode, 0);
    EXPECT_EQ(sped.out, fast.out);
    // Two logs cut short at the same place would also be equal; the end event shows that the match
    // was played out.
    EXPECT_NE(sped.out.find("\"ev\":\"end\""), std::string::npos);
    EXPECT_EQ(runGame("--headless --online --fast").exitCode, 2) << "online keeps one pace";
}

TEST(HeadlessRunTest, PrintsASummaryAndRefusesBadArguments) {
    GameRun ok = runGame("--headless --scene EngineDemo --fast --seed 1 --time-limit 1");
    EXPECT_EQ(ok.exitCode, 0);
    // One second at 1/60 s a frame makes the 60 frames.
    EXPECT_NE(ok.out.find("EngineDemo: time limit after 60 frames"), std::string::npos) << ok.out;

    EXPECT_EQ(runGame("--headless --scene NoSuchScene").exitCode, 2);
    EXPECT_EQ(runGame("--headless --scene EngineDemo --fast --event-log /nonexistent-dir/log.jsonl")
                  .exitCode,
              2);
    EXPECT_NE(runGame("--headless --scene EngineDemo --time-limit -3").exitCode, 0);

    GameRun list = runGame("--list-scenes");
    EXPECT_NE(list.out.find("EngineDemo"), std::string::npos);
}

// Listing the scenes reads no board; a map whose board breaks a rule is refused when asked for.
TEST(HeadlessRunTest, ABrokenBoardIsListedButItsSceneIsRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path assets =
        fs::temp_directory_path() / ("dicerace_assets_" + std::to_string(getpid()));
    // boards is a real folder while the other assets are links, so the changed board is written
    // here and not through a link into the source tree.
    fs::create_directories(assets / "boards");
    for (const auto& entry : fs::directory_iterator(fs::path(DICERACE_SOURCE_DIR) / "assets"))
        if (entry.path().filename() != "boards")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    auto board = nlohmann::json::parse(
        std::ifstream(std::string(DICERACE_SOURCE_DIR) + "/assets/boards/GameScene_1.json"));
    // Index 5 is the sixth square; the rest of this board stays as it is in the source tree.
    board["squares"][5]["item"] = 12;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(assets / "boards" / "GameScene_1.json") << board.dump();
    // Set in the test's own process, from which the three runs below inherit it; it is unset again
    // so that later tests find the usual assets.
    setenv("DICERACE_ASSET_DIR", assets.c_str(), 1);
    GameRun list = runGame("--list-scenes");
    GameRun play = runGame("--headless --fast --autoplay --scene GameScene_1");
    GameRun simulate = runGame("--matches 1");
    unsetenv("DICERACE_ASSET_DIR");
    // Removes the links themselves, not the asset folders they point to.
    fs::remove_all(assets);
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find("GameScene_1"), std::string::npos) << list.out;
    EXPECT_EQ(play.exitCode, 2);
    // stderr is discarded for this run, so this says only that nothing reached stdout before the
    // refusal.
    EXPECT_EQ(play.out, "");
    EXPECT_EQ(simulate.exitCode, 2) << "no simulation of some maps only";
}

TEST(HeadlessRunTest, SeedComesFromTheSettingsUnlessGivenOnTheCommandLine) {
    GameRun flag = runGame("--headless --scene EngineDemo --fast --seed 11 --event-log -");
    GameRun set = runGame("--headless --scene EngineDemo --fast --set game.seed=11 --event-log -");
    // The two seeds differ on purpose: the log must equal that of seed 11, so the flag wins over
    // the setting, although it also comes later on the line.
    GameRun both =
        runGame("--headless --scene EngineDemo --fast --set game.seed=12 --seed 11 --event-log -");
    ASSERT_EQ(set.exitCode, 0);
    EXPECT_EQ(flag.out, set.out);
    EXPECT_EQ(flag.out, both.out);
    EXPECT_NE(runGame("--headless --scene EngineDemo --set novalue").exitCode, 0);
}

TEST(HeadlessRunTest, AnAutoplayedMatchEndsWithASummaryLine) {
    for (int map : {0, 1, 2}) {
        SCOPED_TRACE(map);
        std::string scene = "GameScene_" + std::to_string(map);
        GameRun run = runGame("--headless --fast --autoplay --seed 4 --scene " + scene);
        ASSERT_EQ(run.exitCode, 0);
        // Only the fixed words are matched, so the test holds whichever seat wins and however many
        // turns it takes.
        EXPECT_NE(run.out.find(scene + ": match over, winner seat "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(" turns"), std::string::npos);
    }
}

TEST(HeadlessRunTest, AScenarioFilePlaysItsScriptedThrows) {
    const std::string file = std::string(DICERACE_SOURCE_DIR) + "/assets/scenarios/knock-back.json";
    GameRun run = runGame("--headless --fast --scenario " + file + " --event-log -");
    ASSERT_EQ(run.exitCode, 0);
    auto events = parseLines(run.out);
    std::vector<nlohmann::json> knocks;
    for (auto& e : events)
        if (e["ev"] == "knock") knocks.push_back(e);
    ASSERT_EQ(knocks.size(), 1u) << "seat 0 walks 2 from square 10 onto seat 1 on 12";
    EXPECT_EQ(knocks[0]["seat"], 1);
    // The knocked player's own square before the knock: 10 + 2 = 12, where the walker lands.
    EXPECT_EQ(knocks[0]["from"], 12);

    GameRun broken = runGame("--headless --scenario /nonexistent/scenario.json");
    EXPECT_EQ(broken.exitCode, 2);
}

// A script file in the test's temp folder.
std::string writeScript(const std::string& name, const std::string& text) {
    // The same name gives the same path throughout one process, which the clean-up in the script
    // test relies on.
    const auto path = std::filesystem::temp_directory_path() /
                      ("dicerace-script-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

TEST(HeadlessRunTest, AScriptPressesControlsAndEndsTheRunWhenItEnds) {
    // The script waits 1 + 0.5 = 1.5 s in all, well under the 3 s allowed for the last event
    // below.
    const std::string script = writeScript("zoom", "wait 1\npress btnzoom\nwait 0.5\n");
    GameRun run =
        runGame("--headless --fast --scene GameScene_0 --script " + script + " --event-log -");
    ASSERT_EQ(run.exitCode, 0);
    int presses = 0;
    double lastTime = 0;
    for (auto& e : parseLines(run.out)) {
        if (e["ev"] == "script" && e["do"] == "press" && e["target"] == "btnzoom") ++presses;
        lastTime = e["t"].get<double>();
    }
    EXPECT_EQ(presses, 1);
    EXPECT_LT(lastTime, 3) << "the run ends with the script, long before the match would";

    // This script can be read but names a control that is not there, so it fails only when the
    // line is carried out: exit code 4, where the unreadable script below gives 2.
    GameRun failing = runGame("--headless --fast --scene GameScene_0 --script " +
                                  writeScript("missing", "press nosuch\n"),
                              "2>&1");
    EXPECT_EQ(failing.exitCode, 4);
    EXPECT_NE(failing.out.find("script line 1 (press): there is no 'nosuch'"), std::string::npos)
        << failing.out;

    GameRun unreadable = runGame("--headless --script " + writeScript("bad", "fly away\n"), "2>&1");
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_NE(unreadable.out.find("line 1: fly"), std::string::npos) << unreadable.out;
    // writeScript is called again just to get each path back; it empties the file, which is then
    // removed.
    for (const char* name : {"zoom", "missing", "bad"})
        std::filesystem::remove(writeScript(name, ""));
}

TEST(HeadlessRunTest, SimulationPrintsSharesLengthsAndKinds) {
    GameRun sim = runGame("--matches 3 --scene GameScene_2 --seed 9");
    ASSERT_EQ(sim.exitCode, 0);
    EXPECT_NE(sim.out.find("GameScene_2: 3 matches"), std::string::npos) << sim.out;
    EXPECT_NE(sim.out.find("winner share: seat0 "), std::string::npos);
    // All three matches must reach a winner; one that was cut off would be counted here.
    EXPECT_NE(sim.out.find("unfinished 0"), std::string::npos);
    EXPECT_NE(sim.out.find("landings per match: normal "), std::string::npos);
}

TEST(HeadlessRunTest, AMissingAssetFolderOrMapIsAnErrorNotAnotherScene) {
    // This folder exists but holds no boards, so the game gets past the check for the folder and
    // fails at loading the first map, with a message of its own.
    const std::string empty = ::testing::TempDir() + "dicerace-no-boards";
    std::filesystem::create_directories(empty);
    struct Case {
        std::string env, args, says;
    } cases[] = {
        {"DICERACE_ASSET_DIR=/nonexistent-dicerace-assets", "--headless --fast --autoplay",
         "no asset folder at '/nonexistent-dicerace-assets'"},
        {"DICERACE_ASSET_DIR=/nonexistent-dicerace-assets", "--list-scenes", "no asset folder"},
        {"DICERACE_ASSET_DIR=" + empty, "--headless --fast --autoplay",
         "the first map cannot be loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        // The messages looked for go to stderr, so it is joined to stdout here instead of being
        // dropped.
        GameRun run = runGame(c.args, "2>&1", c.env);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("EngineDemo"), std::string::npos) << "no stand-in scene";
    }
    std::filesystem::remove_all(empty);
}

TEST(HeadlessRunTest, AnEventLogThatCannotBeWrittenFailsTheRun) {
    // Writing to /dev/full fails as on a full disk. In the second case the order matters: stderr
    // is first sent to where stdout goes, and only then is stdout turned to /dev/full; the other
    // way round the message would be lost too.
    for (const std::string& args : {std::string("--event-log /dev/full 2>&1"),
                                    std::string("--event-log - 2>&1 >/dev/full")}) {
        SCOPED_TRACE(args);
        // `errors` is empty because the arguments bring their own redirections; the default would
        // come after them and discard the message.
        GameRun run = runGame("--headless --fast --autoplay --seed 4 " + args, "");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.out.find("cannot write the event log"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("No space left on device"), std::string::npos) << run.out;
    }
    // A short log fails only when it is closed, with nothing buffered left to write.
    GameRun shortRun =
        runGame("--headless --scene EngineDemo --fast --time-limit 2 --event-log /dev/full");
    EXPECT_EQ(shortRun.exitCode, 2);
}
