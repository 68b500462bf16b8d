// The window as a player starts it lands in the main menu once the startup scene has checked
// in: the menu's own requests reach the backend, and the window goes on until it is closed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BackendServer.hpp"
#include "support/GameProcess.hpp"
#include "support/OffscreenWindow.hpp"

TEST(MenuRoadWindowTest, AfterTheCheckInTheWindowShowsTheMenuWhichRegistersThePlayer) {
    windowtest::useOffscreenDrivers();
    backendtest::BackendServer server;
    const std::string checkIn = "/pelion/db/morvalenet/updateuserdate.php";
    const std::string registration = "/pelion/db/morvalenet/insert.php";
    const std::string news = "/pelion/msg/morvaleNet/msg.php";
    const std::string names = "/pelion/db/morvalenet/getfakeuser.php";
    for (const std::string& path : {checkIn, registration, news, names})
        server.reply(path, {{200, "ok"}});
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() /
        ("dicerace-menu-window-" + std::to_string(::getpid()) + ".sqlite3");
    windowtest::GameProcess game{
        {"--set", "net.backend=" + server.base(), "--set", "prefs.path=" + prefs.string(), "--set",
         "window.width=180", "--set", "window.height=320"},
        {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}},
        {"DICERACE_NET_BACKEND"}};
    game.stopAfterSeconds = 5;  // the logo takes some 2.4 s
    const auto run = game.run();
    std::filesystem::remove(prefs);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> paths;
    for (const auto& r : server.received()) paths.push_back(r.path);
    ASSERT_FALSE(paths.empty()) << run.err;
    EXPECT_EQ(paths.front(), checkIn);
    for (const std::string& path : {registration, news, names})
        EXPECT_EQ(std::count(paths.begin(), paths.end(), path), 1) << path << "\n" << run.err;
}
