/*
 * Checks when board files are read and what a faulty one leads to. Each test fills its own
 * temporary asset folder with shipped boards, altered or not, and then registers the scenes.
 * Registration goes by file name alone; a board's content is judged when sceneReady() first asks
 * for it, and faults go to stderr. That verdict lasts for the process, so files must be written
 * before the first question.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "scenes/SceneCatalog.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Cuts this source file's path at its last "/tests/": /src/tests/scenes/SceneCatalogTest.cpp gives
// /src as the root. A board file that can't be opened makes json::parse throw.
json shippedBoard(int mapid) {
    const std::string here = __FILE__;
    const std::string root = here.substr(0, here.rfind("/tests/"));
    std::ifstream in(root + "/assets/boards/GameScene_" + std::to_string(mapid) + ".json");
    return json::parse(in);
}

// An asset folder of the test's own, holding only the board files it writes.
class SceneCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("dicerace_catalog_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "boards");
        setenv("DICERACE_ASSET_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("DICERACE_ASSET_DIR");
        fs::remove_all(dir_);
    }
    void writeBoard(int mapid, const json& board) const {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(dir_ / "boards" / ("GameScene_" + std::to_string(mapid) + ".json"))
            << board.dump();
    }

    fs::path dir_;
};

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST_F(SceneCatalogTest, BoardsAreCheckedWhenTheirSceneIsAskedForAndOnlyOnce) {
    json broken = shippedBoard(0);
    for (json& square : broken["squares"])
        if (square["id"] == 30) square["item"] = 12;
    writeBoard(0, broken);
    writeBoard(1, shippedBoard(0));  // map 1's file holding map 0's board

    engine::Engine engine;
    ::testing::internal::CaptureStderr();
    scenes::registerScenes(engine);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "registering reads no board";
    const auto names = engine.sceneNames();
    EXPECT_TRUE(has(names, "GameScene_0"));
    EXPECT_TRUE(has(names, "GameScene_1")) << "the file name says which map it is";
    EXPECT_FALSE(has(names, "GameScene_2")) << "a map without a board file is not offered";

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(scenes::sceneReady("GameScene_0"));
    const std::string faults = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(faults.find("GameScene_0.json: map 0: square 30: unknown kind 12"), std::string::npos)
        << faults;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(scenes::sceneReady("GameScene_0"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "checked once per process";

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(scenes::sceneReady("GameScene_1"));
    const std::string wrongMap = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(wrongMap.find("GameScene_1.json: holds the board of map 0 (scene 'GameScene_0'), "
                            "not of map 1"),
              std::string::npos)
        << wrongMap;

    // A scene that isn't a board map is ready although the folder holds no file for it.
    EXPECT_TRUE(scenes::sceneReady("EngineDemo"));
}

TEST_F(SceneCatalogTest, ASoundBoardPlays) {
    // The other test never asks whether map 2 is ready, so no remembered verdict can stand in for
    // this check when both run in one process.
    writeBoard(2, shippedBoard(2));
    engine::Engine engine;
    scenes::registerScenes(engine);
    ASSERT_TRUE(scenes::sceneReady("GameScene_2"));
    ASSERT_TRUE(engine.loadScene("GameScene_2"));
    EXPECT_NE(engine.scene()->find("waypoints/waypoint_1010"), nullptr);
    EXPECT_NE(engine.scene()->find("Manager"), nullptr);
}
