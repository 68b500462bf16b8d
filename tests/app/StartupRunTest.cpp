// The startup scene run headless, as tests and bots run it: without a backend named it stays
// off the network, so every check-in fails and the run shows what a player without a
// connection sees; with one named it checks in for real and leads to the main menu, which
// makes its own requests. Runs that open a match directly never send anything, whatever
// backend is set.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BackendServer.hpp"
#include "LoggedEvents.hpp"
#include "ShellCommand.hpp"
#include "support/BackendLauncher.hpp"

namespace {

using GameRun = testing_support::CommandRun;

// The game with `args`, its standard output only; no settings file or variable of the machine
// it runs on names a backend.
GameRun runGame(const std::string& args) {
    const std::string config =
        (std::filesystem::temp_directory_path() / ("dicerace-startup-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(config);
    const std::string cmd = "env -u DICERACE_NET_BACKEND XDG_CONFIG_HOME=" + config + " " +
                            DICERACE_BINARY + " " + args + " 2>/dev/null";
    const GameRun r = testing_support::runCommand(cmd);
    std::filesystem::remove_all(config);
    return r;
}

std::vector<nlohmann::json> events(const std::string& out, const std::string& ev = "") {
    return testing_support::loggedEvents(out, ev);
}

}  // namespace

TEST(StartupRunTest, WithoutABackendEveryCheckInFailsAndTheRunReplaysExactly) {
    const std::string args = "--headless --scene init --fast --time-limit 9 --event-log -";
    const GameRun a = runGame(args), b = runGame(args);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out) << "no network, nothing left to chance";
    const auto all = events(a.out);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front()["ev"], "scene");
    EXPECT_EQ(all.front()["name"], "init");
    EXPECT_EQ(events(a.out, "scene").size(), 1u) << "it never leaves";
    const auto requests = events(a.out, "request");
    ASSERT_EQ(requests.size(), 4u);  // at about 2.4, 4.4, 6.4 and 8.5 s
    for (const auto& r : requests) {
        EXPECT_EQ(r["path"], "/pelion/db/morvalenet/updateuserdate.php");
        EXPECT_EQ(r["error"], "no network");
    }
    EXPECT_EQ(events(a.out, "notice").back()["failures"], 4);
}

TEST(StartupRunTest, WithTheRealBackendTheRunChecksInAndTheMenuRegistersThePlayer) {
    scenetest::BackendLauncher backend;
    ASSERT_NE(backend.port(), 0);
    const GameRun run = runGame(
        "--headless --scene init --fast --time-limit 6 --seed 4 "
        "--set net.backend=" +
        backend.url() + " --event-log -");
    ASSERT_EQ(run.exitCode, 0);
    const auto scenes = events(run.out, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "MainMenu");
    std::vector<std::string> paths;
    for (const auto& r : events(run.out, "request")) {
        EXPECT_EQ(r["ok"], true) << r.dump();
        paths.push_back(r["path"]);
    }
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], "/pelion/db/morvalenet/updateuserdate.php");
    // Then the menu's three, answered in any order.
    std::sort(paths.begin() + 1, paths.end());
    EXPECT_EQ(paths[1], "/pelion/db/morvalenet/getfakeuser.php");
    EXPECT_EQ(paths[2], "/pelion/db/morvalenet/insert.php");
    EXPECT_EQ(paths[3], "/pelion/msg/morvaleNet/msg.php");
    EXPECT_TRUE(events(run.out, "notice").empty());
}

TEST(StartupRunTest, AMatchOpenedDirectlySendsNothingEvenWithABackendSet) {
    backendtest::BackendServer server;
    server.reply("/pelion/db/morvalenet/morvsetcoin.php", {{200, "ok"}});
    const GameRun run = runGame(
        "--headless --scene GameScene_0 --autoplay --fast --seed 4 "
        "--set net.backend=" +
        server.base() + " --event-log -");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(events(run.out, "end").size(), 1u);
    EXPECT_TRUE(server.received().empty());
}

TEST(StartupRunTest, AStartupSceneLeadingToAMenuWithAMapThatCannotBePlayedIsRefused) {
    namespace fs = std::filesystem;
    const fs::path assets =
        fs::temp_directory_path() / ("dicerace-startup-assets-" + std::to_string(getpid()));
    fs::create_directories(assets / "boards");
    for (const char* folder : {"art", "audio", "scenarios"})
        fs::create_directory_symlink(fs::path(DICERACE_SOURCE_DIR) / "assets" / folder,
                                     assets / folder);
    fs::copy_file(fs::path(DICERACE_SOURCE_DIR) / "assets/boards/GameScene_0.json",
                  assets / "boards/GameScene_0.json");
    setenv("DICERACE_ASSET_DIR", assets.c_str(), 1);
    // The menu offers all three maps; only the first is there.
    const GameRun startup = runGame("--headless --scene init --fast --time-limit 3");
    const GameRun menu = runGame("--headless --scene MainMenu --fast --time-limit 3");
    const GameRun there = runGame("--headless --scene GameScene_0 --fast --time-limit 3");
    unsetenv("DICERACE_ASSET_DIR");
    fs::remove_all(assets);
    EXPECT_EQ(startup.exitCode, 2);
    EXPECT_EQ(startup.out, "");
    EXPECT_EQ(menu.exitCode, 2);
    EXPECT_EQ(there.exitCode, 0);
}
