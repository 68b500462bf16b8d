#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

using namespace engine;

namespace {
struct SceneFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.registerScene("Test", [](Scene&) {});
        engine.loadScene("Test");
        scene = engine.scene();
    }
};
}  // namespace

TEST_F(SceneFixture, FindsByPathWithAndWithoutLeadingSlash) {
    GameObject& game = scene->create("game");
    GameObject& p2 = scene->create("player_2", &game);
    GameObject& other = scene->create("other");
    scene->create("player_2", &other);

    EXPECT_EQ(scene->find("/game/player_2"), &p2);
    EXPECT_EQ(scene->find("game/player_2"), &p2);
    EXPECT_EQ(scene->find("/player_2"), nullptr) << "a leading slash anchors at a root";
    EXPECT_EQ(scene->find("player_2"), &p2) << "a bare name finds the first made";
    EXPECT_EQ(scene->find("missing"), nullptr);
    EXPECT_EQ(scene->find(""), nullptr);
}
