/*
 * Checks that readMapBoard accepts a board file only when its contents belong to the map that the
 * file name stands for. Each test fills a temporary folder with three files made from shipped
 * boards, swapped or edited as needed, then compares what is read, or the error text. The folder
 * name varies only by process id, so tests in one process share it and remove it as their last
 * step.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BoardFiles.hpp"
#include "game/board/MapBoardFile.hpp"

using nlohmann::json;

namespace {

// A boards folder holding, for each map, the shipped board of `holds[map]`, edited by `edit`.
std::filesystem::path boardsHolding(
    const std::array<int, 3>& holds, void (*edit)(json&) = [](json&) {}) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("dicerace_mapfiles_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (int map = 0; map < 3; ++map) {
        json board =
            json::parse(std::ifstream(gametest::boardFile(holds[static_cast<std::size_t>(map)])));
        edit(board);
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a test reads it.
        std::ofstream(dir / ("GameScene_" + std::to_string(map) + ".json")) << board.dump();
    }
    return dir;
}

}  // namespace

TEST(MapBoardFileTest, AFileHoldsTheMapItsNameSays) {
    const auto dir = boardsHolding({0, 0, 2});
    std::string error;
    const auto zero = game::readMapBoard(dir.string(), 0, &error);
    ASSERT_TRUE(zero) << error;
    EXPECT_EQ(zero->mapid, 0);
    EXPECT_TRUE(game::readMapBoard(dir.string(), 2, &error)) << error;

    EXPECT_FALSE(game::readMapBoard(dir.string(), 1, &error));
    EXPECT_EQ(error, (dir / "GameScene_1.json").string() +
                         ": holds the board of map 0 (scene 'GameScene_0'), not of map 1");
    std::filesystem::remove_all(dir);
}

TEST(MapBoardFileTest, TheSceneNameMustAgreeToo) {
    // Each file keeps its own map number here, so the edited scene name is what makes the read
    // fail.
    const auto dir = boardsHolding({0, 1, 2}, [](json& b) { b["scene"] = "GameScene_9"; });
    std::string error;
    EXPECT_FALSE(game::readMapBoard(dir.string(), 1, &error));
    EXPECT_NE(error.find("GameScene_1.json: names the scene 'GameScene_9', but map 1 plays in "
                         "'GameScene_1'"),
              std::string::npos)
        << error;
    EXPECT_FALSE(game::readMapBoard("/nonexistent", 1, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}
