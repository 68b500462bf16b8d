// The window as a player starts it opens on the startup scene, which checks in with the
// backend the settings name and tries again every 2 s while the backend answers with an error.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "BackendServer.hpp"
#include "support/GameProcess.hpp"
#include "support/OffscreenWindow.hpp"

TEST(StartupWindowTest, TheWindowOpensOnTheStartupSceneAndChecksInWithTheBackendSet) {
    windowtest::useOffscreenDrivers();
    backendtest::BackendServer server;
    const std::string checkIn = "/pelion/db/morvalenet/updateuserdate.php";
    server.reply(checkIn, {{500, "down for maintenance"}});
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() /
        ("dicerace-startup-window-" + std::to_string(::getpid()) + ".sqlite3");
    windowtest::GameProcess game{
        {"--set", "net.backend=" + server.base(), "--set", "prefs.path=" + prefs.string(), "--set",
         "window.width=180", "--set", "window.height=320"},
        {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}},
        {"DICERACE_NET_BACKEND"}};
    game.stopAfterSeconds = 7;  // the logo takes some 2.4 s, then a try every 2 s
    const auto run = game.run();
    std::filesystem::remove(prefs);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto received = server.received();
    ASSERT_GE(received.size(), 2u) << run.err;
    for (const auto& r : received) EXPECT_EQ(r.path, checkIn);
    EXPECT_NE(run.err.find("failed: HTTP 500"), std::string::npos) << run.err;
}
