/*
 * Checks how the main camera of a scene is chosen and that its position is read through its game
 * object.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using enginetest::EngineFixture;

using CameraTest = EngineFixture;

TEST_F(CameraTest, TheMainCameraIsTheOneTaggedSoElseTheFirst) {
    EXPECT_EQ(Camera::main(*scene), nullptr);
    auto& first = scene->create("ui camera").addComponent<Camera>();
    EXPECT_EQ(Camera::main(*scene), &first);
    GameObject& boardCam = scene->create("Main Camera");
    // The tagged camera is made second, so it can win only by its tag and not by order of
    // creation.
    boardCam.setTag("MainCamera");
    auto& board = boardCam.addComponent<Camera>();
    EXPECT_EQ(Camera::main(*scene), &board);

    board.orthographicSize = 6.5f;
    boardCam.setLocalPosition({0.56f, -1, -10});
    EXPECT_EQ(Camera::main(*scene)->gameObject().position(), (Vec3{0.56f, -1, -10}));
}
