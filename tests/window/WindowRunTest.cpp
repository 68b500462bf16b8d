// The window program as a player starts it: it refuses to play where nobody can see it,
// keeps its memory over long runs, paces the frames it plays and says once what it cannot
// play (a missing sound, no sound device).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "scenes/AssetDir.hpp"
#include "support/GameProcess.hpp"
#include "support/OffscreenWindow.hpp"

namespace {
namespace fs = std::filesystem;

struct WindowRunTest : ::testing::Test {
    fs::path prefs;
    void SetUp() override {
        windowtest::useOffscreenDrivers();
        prefs = fs::temp_directory_path() /
                ("dicerace-window-" + std::to_string(::getpid()) + "-prefs.sqlite3");
    }
    void TearDown() override { fs::remove(prefs); }

    // Drawn off screen because the test asks for it, with the renderer the game chooses there.
    // AddressSanitizer's quarantine of freed blocks would look like growth; it is off.
    windowtest::GameProcess offScreen(std::vector<std::string> args) const {
        args.insert(args.end(), {"--seed", "3", "--set", "window.width=270", "--set",
                                 "window.height=480", "--set", "prefs.path=" + prefs.string()});
        return {args,
                {{"SDL_VIDEODRIVER", "offscreen"},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=0"}},
                {"SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"}};
    }
};

double number(const std::smatch& m, std::size_t i) {
    return std::stod(m[i].str());
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST_F(WindowRunTest, AMissingSoundIsSaidAndTheGameGoesOn) {
    // The game's assets, but for one sound.
    const fs::path assets =
        fs::temp_directory_path() / ("dicerace-assets-" + std::to_string(::getpid()));
    const fs::path source = scenes::assetDir();
    fs::create_directories(assets);
    for (const char* folder : {"art", "boards", "scenarios"})
        fs::create_directory_symlink(source / folder, assets / folder);
    fs::copy(source / "audio", assets / "audio", fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(assets / "audio" / "Sounds" / "ding.wav"));

    auto game = offScreen({"--screenshot", (assets / "shot.png").string(), "--after", "0.2"});
    game.setEnv.emplace_back("DICERACE_ASSET_DIR", assets.string());
    const auto run = game.run();
    fs::remove_all(assets);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(count(run.err, "no sound at 'Sounds/ding'"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "no sound at"), 1u) << "only the missing one: " << run.err;
}

TEST_F(WindowRunTest, WithoutASoundDeviceItSaysSoOnce) {
    // ALSA with an empty configuration knows no device, whatever the machine has.
    const fs::path config =
        fs::temp_directory_path() / ("dicerace-alsa-" + std::to_string(::getpid()) + ".conf");
    std::ofstream(config).flush();
    auto game = offScreen(
        {"--screenshot", (prefs.parent_path() / "unheard.png").string(), "--after", "0.2"});
    game.setEnv = {{"SDL_VIDEODRIVER", "offscreen"},
                   {"SDL_AUDIODRIVER", "alsa"},
                   {"ALSA_CONFIG_PATH", config.string()}};
    const auto run = game.run();
    fs::remove(config);
    fs::remove(prefs.parent_path() / "unheard.png");
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(count(run.err, "ALSA lib"), 0u) << run.err;
    EXPECT_EQ(count(run.err, "playing silently"), 1u) << run.err;
}

TEST_F(WindowRunTest, WithoutADisplayItSaysSoAndEnds) {
    windowtest::GameProcess game{{"--set", "prefs.path=" + prefs.string()},
                                 {{"SDL_AUDIODRIVER", "dummy"}},
                                 {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}};
    game.killAfterSeconds = 20;
    const auto run = game.run();
    ASSERT_TRUE(run.exited) << "it played on where nobody sees it; " << run.err;
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << "it says what to do instead";
}

TEST_F(WindowRunTest, MemoryStaysFlatOverTenThousandFrames) {
    // Benchmark frames come as fast as they can be drawn: nothing waits for a display here,
    // so whatever a frame leaves behind adds up.
    auto game = offScreen({"--bench-frames", "10000"});
    game.killAfterSeconds = 110;
    const auto run = game.run();
    ASSERT_TRUE(run.exited) << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch m;
    const std::regex figures(R"(([0-9.]+) MB resident; ([0-9.]+) MB after the first (\d+) frames)");
    ASSERT_TRUE(std::regex_search(run.out, m, figures)) << run.out;
    EXPECT_EQ(m[3].str(), "1000");
    const double atEnd = number(m, 1), early = number(m, 2);
    EXPECT_GT(early, 0);
    EXPECT_LT(atEnd - early, 16) << "frames 1000 to 10000 added memory: " << run.out;
}

TEST_F(WindowRunTest, PlayedFramesArePacedWhereNothingWaitsForADisplay) {
    auto game = offScreen({});
    game.stopAfterSeconds = 2;  // as if the window were closed
    game.killAfterSeconds = 30;
    const auto run = game.run();
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::smatch m;
    const std::regex line(R"((\d+) frames in ([0-9.]+) s \((\d+) a second\))");
    ASSERT_TRUE(std::regex_search(run.err, m, line)) << run.err;
    EXPECT_GE(number(m, 1), 10) << "it played";
    EXPECT_LE(number(m, 3), 66) << "played frames come at most 60 a second: " << run.err;
}
