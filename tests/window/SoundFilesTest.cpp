// The sound index: which clip names have a file, and which file plays.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/sdl/SoundFiles.hpp"

namespace {
namespace fs = std::filesystem;

// Stub files in a temporary folder stand in for sounds, and SoundFiles is asked which clip names
// it finds there. The tests look only at names and paths and play nothing, so one byte of content
// is enough and no audio device is opened.
struct SoundFilesTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("dicerace-sounds-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder / "Sounds" / "music"); }
    void TearDown() override { fs::remove_all(folder); }
    void touch(const fs::path& relative) { std::ofstream(folder / relative) << "x"; }
};
}  // namespace

TEST_F(SoundFilesTest, ClipNamesAreFilesWithoutTheirEnding) {
    touch("Sounds/Coin.wav");
    touch("Sounds/music/map_0.wav");
    touch("Sounds/music/map_0.ogg");
    touch("Sounds/readme.txt");
    const engine::sdl::SoundFiles sounds(folder);
    // Four files give two clips: both map_0 files share one name, and the text file does not
    // count.
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(sounds.exists("Sounds/Coin"));
    EXPECT_TRUE(sounds.exists("Sounds/music/map_0"));
    EXPECT_EQ(sounds.file("Sounds/music/map_0").filename(), "map_0.ogg") << "Ogg before WAV";
    EXPECT_FALSE(sounds.exists("Sounds/readme"));
    // The folder is part of the name, so the bare file name finds nothing.
    EXPECT_FALSE(sounds.exists("Coin"));
    // An unknown clip gives an empty path.
    EXPECT_TRUE(sounds.file("Sounds/ding").empty());
}

TEST_F(SoundFilesTest, AMissingFolderHoldsNoSounds) {
    const engine::sdl::SoundFiles sounds(folder / "nowhere");
    EXPECT_EQ(sounds.size(), 0u);
    EXPECT_FALSE(sounds.exists("Sounds/Coin"));
}
