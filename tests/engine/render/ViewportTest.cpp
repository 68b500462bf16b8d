#include <gtest/gtest.h>

#include "engine/render/Viewport.hpp"

using engine::PixelRect;
using engine::Vec2;
using engine::Viewport;

namespace {
const Vec2 kCanvas{720, 1280};

struct FitCase {
    int w, h;
    Viewport expected;
};
}  // namespace

TEST(ViewportTest, FitsThePortraitCanvasWithBarsOnTheSpareSides) {
    const FitCase cases[] = {
        {450, 800, {0, 0, 450, 800}},     // the default window: no bars
        {1000, 800, {275, 0, 450, 800}},  // wide: bars left and right
        {450, 1000, {0, 100, 450, 800}},  // tall: bars above and below
        {720, 1280, {0, 0, 720, 1280}},
    };
    for (const auto& c : cases) {
        const Viewport v = Viewport::fit(c.w, c.h, kCanvas);
        EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
    const Viewport none = Viewport::fit(0, 800, kCanvas);
    EXPECT_EQ(none.width, 0) << "a window of no size draws nothing and divides by nothing";
    EXPECT_EQ(none.pixelToCanvas({10, 10}), Vec2{});
}

TEST(ViewportTest, CanvasAndScenePointsLandWhereTheyShould) {
    const Viewport v = Viewport::fit(1000, 800, kCanvas);  // 450×800 at x 275
    EXPECT_EQ(v.canvasToPixel({0, 0}), (Vec2{500, 400}));
    EXPECT_EQ(v.canvasToPixel({-360, 640}), (Vec2{275, 0})) << "the canvas's top-left corner";
    const Vec2 back = v.pixelToCanvas(v.canvasToPixel({123, -456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, -456, 1e-3);
    EXPECT_TRUE(v.containsPixel({275, 0}));
    EXPECT_FALSE(v.containsPixel({274, 10})) << "on the bar";

    // A camera 6.4 units high from centre to top, looking at (1, 2).
    EXPECT_EQ(v.sceneToPixel({1, 2}, {1, 2}, 6.4f), (Vec2{500, 400}));
    EXPECT_NEAR(v.sceneToPixel({1, 8.4f}, {1, 2}, 6.4f).y, 0, 1e-3) << "the top edge";
    const Vec2 top = v.canvasToScene({0, 640}, {1, 2}, 6.4f);
    EXPECT_NEAR(top.x, 1, 1e-4);
    EXPECT_NEAR(top.y, 8.4f, 1e-4) << "the canvas's top edge is the view's top edge";
}

TEST(ViewportTest, TheBarsAreWhatTheViewportLeavesAndTheBackdropCoversTheWindow) {
    struct Case {
        int w, h;
        std::vector<PixelRect> bars;
    };
    const Case cases[] = {
        {450, 800, {}},                                       // the canvas's own shape
        {1200, 800, {{0, 0, 375, 800}, {825, 0, 375, 800}}},  // wide: left and right
        {450, 1000, {{0, 0, 450, 100}, {0, 900, 450, 100}}},  // tall: above and below
        {1201, 800, {{0, 0, 375, 800}, {825, 0, 376, 800}}},  // an odd pixel goes right
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(c.w, c.h, kCanvas);
        EXPECT_EQ(v.bars(c.w, c.h), c.bars) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(Viewport::fit(0, 800, kCanvas).bars(0, 800).empty());

    // A 1040 x 1840 picture over a wide window: as wide as the window, centred in height.
    EXPECT_EQ(Viewport::cover({1040, 1840}, 1200, 800), (PixelRect{0, -662, 1200, 2124}));
    // Over a tall one: as tall as the window.
    EXPECT_EQ(Viewport::cover({1040, 1840}, 450, 2000), (PixelRect{-340, 0, 1131, 2000}));
    EXPECT_EQ(Viewport::cover({0, 10}, 100, 100), PixelRect{}) << "no picture, nothing to cover";
}
