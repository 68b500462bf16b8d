// The real program draws each map and writes what it shows; the pictures are judged by their
// statistics, not compared with stored images, so the art can change without breaking them.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "support/OffscreenWindow.hpp"

namespace {
namespace fs = std::filesystem;

struct Stats {
    int width = 0, height = 0;
    std::size_t colours = 0;  // distinct colours at 5 bits a channel
    double lumaSpread = 0;    // standard deviation of brightness, 0..255
    double barShare = 0;      // share of pixels in the letterbox colour
    std::array<double, 3> mean{};
};

Stats measure(const std::string& png) {
    Stats s;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return s;
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    s.width = img->w;
    s.height = img->h;
    std::set<int> colours;
    double sum = 0, sumSq = 0;
    std::size_t bars = 0;
    const auto* px = static_cast<const Uint8*>(img->pixels);
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w; ++x) {
            const Uint8* p = px + y * img->pitch + x * 4;
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += luma;
            sumSq += luma * luma;
            for (int c = 0; c < 3; ++c) s.mean[static_cast<std::size_t>(c)] += p[c];
            if (p[0] == 22 && p[1] == 30 && p[2] == 44) ++bars;
        }
    const double n = static_cast<double>(img->w) * img->h;
    s.colours = colours.size();
    s.lumaSpread = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
    s.barShare = static_cast<double>(bars) / n;
    for (auto& m : s.mean) m /= n;
    SDL_FreeSurface(img);
    return s;
}

int run(const std::string& args) {
    const std::string command = std::string(DICERACE_BINARY) + " " + args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ScreenshotTest : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        windowtest::useOffscreenDrivers();
        folder = fs::temp_directory_path() /
                 ("dicerace-shots-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string shoot(int map, double after, const std::string& more = "") {
        const std::string png = (folder / ("map" + std::to_string(map) + ".png")).string();
        const std::string prefs = (folder / "prefs.sqlite3").string();
        EXPECT_EQ(run("--map " + std::to_string(map) + " --seed 3 --screenshot " + png +
                      " --after " + std::to_string(after) + " --set prefs.path=" + prefs + more),
                  0);
        return png;
    }
};
}  // namespace

TEST_F(ScreenshotTest, EveryMapShowsAFullBoardOfItsOwn) {
    std::array<Stats, 3> maps;
    for (int m = 0; m < 3; ++m) {
        const Stats s = measure(shoot(m, 3));
        EXPECT_EQ(s.width, 450) << "map " << m;
        EXPECT_EQ(s.height, 800) << "map " << m;
        // A drawn board has many colours and strong contrast; a blank or missing picture has
        // a handful of colours and little spread.
        EXPECT_GT(s.colours, 400u) << "map " << m;
        EXPECT_GT(s.lumaSpread, 25) << "map " << m;
        EXPECT_LT(s.barShare, 0.01) << "map " << m << ": the board fills the window";
        maps[static_cast<std::size_t>(m)] = s;
    }
    // Each map has its own landscape: their average colours are far apart.
    for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t b = a + 1; b < 3; ++b) {
            double d = 0;
            for (std::size_t c = 0; c < 3; ++c) d += std::pow(maps[a].mean[c] - maps[b].mean[c], 2);
            EXPECT_GT(std::sqrt(d), 12) << "maps " << a << " and " << b << " look alike";
        }
}

TEST_F(ScreenshotTest, AWideWindowShowsTheMapsBackdropBesideTheBoard) {
    const Stats s = measure(shoot(1, 3, " --set window.width=1200 --set window.height=800"));
    EXPECT_EQ(s.width, 1200);
    EXPECT_EQ(s.height, 800);
    // The board takes 450 of the 1200 columns; the rest was once the plain bar colour.
    EXPECT_LT(s.barShare, 0.01) << "the sides show the backdrop";
    EXPECT_GT(s.colours, 400u);
}

TEST_F(ScreenshotTest, AWrongPathIsAnErrorAndNoFile) {
    const std::string prefs = (folder / "prefs.sqlite3").string();
    EXPECT_EQ(
        run("--map 0 --screenshot /nonexistent-dir/shot.png --after 0.1 --set prefs.path=" + prefs),
        2);
    EXPECT_FALSE(fs::exists("/nonexistent-dir/shot.png"));
}
