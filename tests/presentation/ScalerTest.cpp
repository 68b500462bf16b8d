/*
 * Checks the camera size that the scaler component works out from the screen's width and height.
 * Each test sets the screen first, adds the scaler to the scene, steps one frame and then reads
 * the results. The size is also recorded in the static scaler::camsize, which outlives a test, so
 * each test writes a known value to it beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "presentation/Scaler.hpp"
#include "support/PropsFixture.hpp"

using namespace game;
using presentationtest::PropsFixture;

namespace {

// On a screen wider than 9:16 the two sizes part. For 768 x 1024 the shape is 0.75, which is
// 0.1875 above 0.5625, so camsize is 6.4 + 0.1875 * 12.5 = 8.74375 while the camera gets 6.4 -
// 0.1875 * 8.75 = 4.759375.
struct ScreenCase {
    const char* name;
    int width, height;
    float cameraSize, camsize;
};

class ScalerTest : public PropsFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    engine::Camera& camera() {
        auto& cam = scene->create("Main Camera").addComponent<engine::Camera>();
        cam.gameObject().setTag("MainCamera");
        return cam;
    }
};

}  // namespace

TEST_P(ScalerTest, FitsTheMainCameraToTheScreenShape) {
    const ScreenCase& c = GetParam();
    // Created before the tagged camera, so a lookup that took the first camera it found would
    // resize this one and fail the last check.
    auto& other = scene->create("ui camera").addComponent<engine::Camera>();
    engine::Camera& main = camera();
    engine.screen().width = c.width;
    engine.screen().height = c.height;
    scaler::camsize = 0;
    scene->create("scaler").addComponent<scaler>();
    frames(1);

    EXPECT_NEAR(main.orthographicSize, c.cameraSize, 1e-4f);
    EXPECT_NEAR(scaler::camsize, c.camsize, 1e-4f);
    EXPECT_FLOAT_EQ(other.orthographicSize, 5.0f) << "only the main camera is fitted";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScalerTest,
    ::testing::Values(ScreenCase{"Reference_9x16", 720, 1280, 6.4f, 6.4f},
                      // 1080 / 2340 = 0.4615…: (0.5625 - a) * 12.5 + 6.4 for both.
                      ScreenCase{"Narrow_9x19_5", 1080, 2340, 7.6620192f, 7.6620192f},
                      ScreenCase{"Wide_3x4", 768, 1024, 4.759375f, 8.74375f}),
    [](const auto& screen) { return std::string(screen.param.name); });

using ScalerEdgeTest = PropsFixture;

TEST_F(ScalerEdgeTest, ScreenWithoutASizeLeavesTheCameraAlone) {
    auto& cam = scene->create("cam").addComponent<engine::Camera>();
    cam.orthographicSize = 5.5f;
    engine.screen().height = 0;
    // A nonzero marker: it must still be 3 after the frame, which shows that nothing was recorded
    // either.
    scaler::camsize = 3;
    scene->create("scaler").addComponent<scaler>();
    frames(1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, 5.5f);
    EXPECT_FLOAT_EQ(scaler::camsize, 3);
}

TEST_F(ScalerEdgeTest, SceneWithoutACameraStillRecordsTheFittedSize) {
    engine.screen().width = 768;
    engine.screen().height = 1024;
    scaler::camsize = 0;
    scene->create("scaler").addComponent<scaler>();
    frames(1);
    EXPECT_NEAR(scaler::camsize, 8.74375f, 1e-4f);
}
