#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "presentation/CameraFit.hpp"

using engine::Rect;
using engine::Vec2;
using game::FreeBand;

namespace {

// Where a camera at `centre` of `size` shows a scene point, in canvas units.
Vec2 onCanvas(Vec2 p, const game::CameraGoal& cam) {
    const float k = game::kCanvasSize.y / (2 * cam.size);
    return {(p.x - cam.centre.x) * k, (p.y - cam.centre.y) * k};
}

const FreeBand kBand{-440, 460};
const Rect kBoard{{-3.9f, -6.2f}, {3.7f, 6.1f}};

}  // namespace

TEST(CameraFitTest, TheBandLiesBetweenTheLowestTopPanelAndTheHighestBottomOne) {
    const std::vector<Rect> panels{{{-110, -595}, {110, -440}},
                                   {{-290, 460}, {-100, 580}},
                                   {{-90, 450}, {90, 590}},
                                   {{100, 470}, {290, 570}}};
    const FreeBand band = game::freeBandBetween(panels, game::kCanvasSize);
    EXPECT_FLOAT_EQ(band.bottom, -440);
    EXPECT_FLOAT_EQ(band.top, 450);
    const FreeBand none = game::freeBandBetween({}, game::kCanvasSize);
    EXPECT_FLOAT_EQ(none.bottom, -640);
    EXPECT_FLOAT_EQ(none.top, 640);
}

TEST(CameraFitTest, TheWholeBoardFillsTheBandAndStaysWithinTheWidth) {
    const game::CameraGoal cam = game::wholeBoardView(kBoard, kBand, game::kCanvasSize, 6.4f);
    // A tall board: its height is what limits, so its top and bottom meet the band's edges.
    EXPECT_NEAR(onCanvas(kBoard.max, cam).y, kBand.top, 0.01f);
    EXPECT_NEAR(onCanvas(kBoard.min, cam).y, kBand.bottom, 0.01f);
    EXPECT_LE(onCanvas(kBoard.max, cam).x, 360);
    EXPECT_GE(onCanvas(kBoard.min, cam).x, -360);
    // A small board is not blown up past the screen's own fit.
    const Rect small{{-1, -1}, {1, 1}};
    EXPECT_FLOAT_EQ(game::wholeBoardView(small, kBand, game::kCanvasSize, 6.4f).size, 6.4f);
}

TEST(CameraFitTest, TheFollowViewKeepsItsFocusInTheBandAndOnTheBoard) {
    struct Case {
        const char* name;
        Rect focus;
    };
    const Case cases[] = {
        {"in the middle", {{0, 0}, {0.8f, 0.8f}}},
        {"at the start, bottom left", {{-3.6f, -6.0f}, {-1.5f, -4.7f}}},
        {"at the finish, top right", {{2.0f, 5.0f}, {3.5f, 5.9f}}},
        {"a row wider than the view", {{-3.4f, 1.0f}, {3.4f, 1.8f}}},
    };
    for (const Case& c : cases) {
        const game::CameraGoal cam =
            game::followView(c.focus, kBoard, kBand, game::kCanvasSize, 5.3f);
        EXPECT_GE(cam.size, 5.3f) << c.name;
        for (Vec2 corner : {c.focus.min, c.focus.max}) {
            const Vec2 at = onCanvas(corner, cam);
            EXPECT_GE(at.y, kBand.bottom) << c.name;
            EXPECT_LE(at.y, kBand.top) << c.name;
            EXPECT_LE(std::abs(at.x), 360) << c.name;
        }
        // Nor does the view go past the board's edges: the board covers the width and the band.
        EXPECT_LE(onCanvas(kBoard.min, cam).x, -360 + 0.01f) << c.name;
        EXPECT_GE(onCanvas(kBoard.max, cam).x, 360 - 0.01f) << c.name;
        EXPECT_LE(onCanvas(kBoard.min, cam).y, kBand.bottom + 0.01f) << c.name;
        EXPECT_GE(onCanvas(kBoard.max, cam).y, kBand.top - 0.01f) << c.name;
    }
}
