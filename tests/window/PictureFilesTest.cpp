// Broken picture files never stop the game: a file without a size is unknown, a missing one
// draws nothing and is said once, and the pictures around them still draw.

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/sdl/PictureFiles.hpp"
#include "engine/sdl/TextureCache.hpp"
#include "support/OffscreenWindow.hpp"

namespace {
namespace fs = std::filesystem;

// Good and faulty picture files are written to a temporary folder, which PictureFiles then indexes
// and TextureCache draws from. Pictures are asked for by their path below that folder without the
// file ending. The index test runs without starting SDL, while the drawing test needs a renderer
// that outlives the cache.
const char* kGood =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#f00"/></svg>)";

struct PictureFilesTest : ::testing::Test {
    // The process id keeps test programs running side by side out of each other's files.
    fs::path folder = fs::temp_directory_path() / ("dicerace-art-" + std::to_string(::getpid()));
    void SetUp() override {
        // An ofstream does not create folders, so these must exist before the first write.
        fs::create_directories(folder / "Textures" / "ui");
        write("Textures/ui/good.svg", kGood);
        write("Textures/ui/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)");
        // The opening tag still gives a size of 30 by 30, unlike nosize.svg; only what follows it
        // is garbage.
        write("Textures/ui/broken.svg", R"(<svg width="30" height="30">#%$ not svg at all)");
        write("Textures/ui/notes.txt", "not a picture");
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(folder / rel) << text;
    }
};
}  // namespace

TEST_F(PictureFilesTest, OnlyPicturesWithASizeAreKnown) {
    const engine::sdl::PictureFiles files(folder);
    ASSERT_TRUE(files.exists("Textures/ui/good"));
    EXPECT_EQ(files.find("Textures/ui/good")->size, (engine::Vec2{40, 20}));
    EXPECT_FALSE(files.exists("Textures/ui/nosize")) << "no size: it could not be placed";
    EXPECT_FALSE(files.exists("Textures/ui/notes"));
    EXPECT_FALSE(files.exists("Textures/ui/missing"));
    // A folder that does not exist gives an empty index, not an exception.
    EXPECT_EQ(engine::sdl::PictureFiles(folder / "nowhere").size(), 0u);

    using engine::sdl::PictureFiles;
    // A px unit and single quotes are both accepted, giving 12 by 7.
    EXPECT_EQ(PictureFiles::svgSize(R"(<svg width="12px" height='7'>)"), (engine::Vec2{12, 7}));
    // A percentage has no fixed pixel size, so the whole size is refused although the height of 7
    // is usable.
    EXPECT_EQ(PictureFiles::svgSize(R"(<svg width="50%" height="7">)"), std::nullopt);
    // The viewBox of 5 by 5 does not stand in for the missing width either.
    EXPECT_EQ(PictureFiles::svgSize(R"(<svg viewBox="0 0 5 5" strokewidth="3" height="7">)"),
              std::nullopt)
        << "an attribute ending in 'width' is not the width";
    EXPECT_EQ(PictureFiles::svgSize("<html>"), std::nullopt);
}

TEST_F(PictureFilesTest, BrokenAndMissingPicturesLeaveTheOthersDrawing) {
    windowtest::useOffscreenDrivers();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner block ends the cache before SDL_DestroyRenderer, which frees the renderer's
        // textures itself.
        const engine::sdl::PictureFiles files(folder);
        engine::sdl::TextureCache cache(renderer, files);
        engine::sdl::Texture good;
        for (int frame = 0; frame < 10; ++frame) {  // asked again every frame, as drawing does
            // nanosvg makes what it can of a broken file (here: nothing to see); no crash.
            cache.get("Textures/ui/broken", 30);
            EXPECT_EQ(cache.get("Textures/ui/missing", 30).texture, nullptr);
            good = cache.get("Textures/ui/good", 40);
            ASSERT_NE(good.texture, nullptr);
            cache.endFrame();
        }
        EXPECT_EQ(good.width, 40) << "settled at the width it is drawn at";
        // The file is 40 by 20, so a drawn width of 40 gives a height of 20.
        EXPECT_EQ(good.height, 20);
        // The red rectangle covers the full 40 by 20 picture, which leaves no transparent edge.
        EXPECT_TRUE(good.opaque) << "a picture with no see-through pixel is copied as is";
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
