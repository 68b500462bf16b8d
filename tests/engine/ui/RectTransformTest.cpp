/*
 * Checks how an element's rectangle follows from its anchors, pivot, size delta and anchored
 * position, and how it responds when something above it changes. On each axis the size is the part
 * of the parent between the anchors plus the size delta. The anchored position is the offset of
 * the element's pivot from a point in the parent, found by interpolating between the two anchors
 * by the pivot. Canvas coordinates start at the centre, with y upwards.
 */
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "UiTestScene.hpp"

using namespace engine;

namespace engine {
// GoogleTest looks for these in the namespace of the argument's type, so they cannot move into the
// anonymous one below. The Rect overload calls this one, which therefore comes first.
void PrintTo(Vec2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
void PrintTo(Rect r, std::ostream* os) {
    *os << "[";
    PrintTo(r.min, os);
    *os << " .. ";
    PrintTo(r.max, os);
    *os << "]";
}
}  // namespace engine

namespace {

struct RectLayout : engine::testing::UiTestScene {
    // Gives the object a RectTransform if it has none, then sets its whole layout. The anchored
    // position comes last here; SetupOrderDoesNotMatter checks that it may as well come first.
    RectTransform& place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                         Vec2 anchoredPosition) {
        auto* rt = o.getComponent<RectTransform>();
        if (!rt) rt = &o.addComponent<RectTransform>();
        rt->setAnchors(anchorMin, anchorMax);
        rt->setPivot(pivot);
        rt->setSizeDelta(sizeDelta);
        rt->setAnchoredPosition(anchoredPosition);
        return *rt;
    }
};

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 expectedLocal;
    Rect expectedOnCanvas;  // in the 720×1280 canvas, origin at its centre
};

// Worked through for the bar along the bottom: its anchors span the full width and no height, so
// the size is 720 - 100 = 620 by 0 + 80 = 80. The point between the anchors is (0, -640), and 10
// above it is the local position (0, -630). With the pivot in the middle of the lower edge, x runs
// from -310 to 310 and y from -630 to -550.
const LayoutCase layoutCases[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {10, 20},
     {10, 20},
     {{-90, -30}, {110, 70}}},
    {"stretched over the canvas",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     {0, 0},
     {{-360, -640}, {360, 640}}},
    {"stretched with a 20 inset",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-40, -40},
     {0, 0},
     {0, 0},
     {{-340, -620}, {340, 620}}},
    {"stretched, pivot at the corner",
     {0, 0},
     {1, 1},
     {0, 0},
     {-40, -40},
     {20, 20},
     {-340, -620},
     {{-340, -620}, {340, 620}}},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {100, 50},
     {20, -30},
     {-340, 610},
     {{-340, 560}, {-240, 610}}},
    {"bar along the bottom",
     {0, 0},
     {1, 0},
     {.5f, 0},
     {-100, 80},
     {0, 10},
     {0, -630},
     {{-310, -630}, {310, -550}}},
    {"right edge, pivot on it",
     {1, .5f},
     {1, .5f},
     {1, .5f},
     {100, 100},
     {0, 0},
     {360, 0},
     {{260, -50}, {360, 50}}},
};

TEST_F(RectLayout, PlacesElementsOnTheCanvasByAnchorsPivotAndSize) {
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.what);
        GameObject& o = scene->create(c.what, canvas);
        RectTransform& rt =
            place(o, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        EXPECT_EQ(o.localPosition().xy(), c.expectedLocal);
        EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
        EXPECT_EQ(rt.rect().size(), c.expectedOnCanvas.size());
        EXPECT_EQ(rt.canvasRect(), c.expectedOnCanvas);
    }
}

TEST_F(RectLayout, SetupOrderDoesNotMatter) {
    // Position first, then anchors, pivot and size: the anchored position must survive.
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.what);
        GameObject& o = scene->create(c.what, canvas);
        auto& rt = o.addComponent<RectTransform>();
        // Changing anchors or pivot afterwards moves the point this position is measured from, so
        // those setters have to recompute the local position, or the element would end up
        // elsewhere.
        rt.setAnchoredPosition(c.anchoredPosition);
        rt.setSizeDelta(c.sizeDelta);
        rt.setPivot(c.pivot);
        rt.setAnchorMax(c.anchorMax);
        rt.setAnchorMin(c.anchorMin);
        EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
        EXPECT_EQ(rt.canvasRect(), c.expectedOnCanvas);
    }
}

TEST_F(RectLayout, ChildrenShrinkAndMoveWithAScaledParent) {
    GameObject& panel = scene->create("panel", canvas);
    place(panel, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 400}, {100, 0});
    // Scaled by 0.7, the panel reaches 200 * 0.7 = 140 from its centre at (100, 0): x -40 to 240,
    // y -140 to 140. The corner's 100 units become 70, which gives 170 to 240 and 70 to 140.
    panel.setLocalScale(0.7f);
    GameObject& corner = scene->create("corner", &panel);
    RectTransform& cornerRt = place(corner, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0});
    GameObject& fill = scene->create("fill", &panel);
    RectTransform& fillRt = place(fill, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});

    EXPECT_EQ(cornerRt.rect().size(), (Vec2{100, 100})) << "rect() is before scale";
    EXPECT_EQ(cornerRt.canvasRect(), (Rect{{170, 70}, {240, 140}}));
    EXPECT_EQ(fillRt.canvasRect(), (Rect{{-40, -140}, {240, 140}}));
}

TEST_F(RectLayout, CanvasCoordinatesIgnoreWhereTheCanvasObjectIs) {
    GameObject& box = element("box", {10, 20}, {200, 100});
    // canvasRect() leaves out the canvas's own position and scale, so the box keeps the rectangle
    // of the "centred" case.
    canvas->setLocalPosition({500, -300, 0});
    canvas->setLocalScale(2.0f);
    EXPECT_EQ(box.getComponent<RectTransform>()->canvasRect(), (Rect{{-90, -30}, {110, 70}}));
}

TEST_F(RectLayout, LocalPositionIsTheSourceOfTruth) {
    GameObject& bar = scene->create("bar", canvas);
    RectTransform& rt = place(bar, {0, 0}, {1, 0}, {.5f, 0}, {-100, 80}, {0, 10});
    // The bar's anchor point is at y -640, so a local y of -580 reads back as an anchored y of 60.
    bar.setLocalPosition({0, -580, 7});  // as a tween of the local position would
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{0, 60}));
    EXPECT_EQ(rt.canvasRect(), (Rect{{-310, -580}, {310, -500}}));

    rt.setAnchoredPosition({5, 0});
    EXPECT_EQ(bar.localPosition(), (Vec3{5, -640, 7})) << "depth is left alone";
}

TEST_F(RectLayout, ResizingAParentKeepsItsChildrenAnchored) {
    GameObject& panel = scene->create("panel", canvas);
    RectTransform& panelRt = place(panel, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 400}, {});
    GameObject& corner = scene->create("corner", &panel);
    RectTransform& cornerRt = place(corner, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    GameObject& inner = scene->create("inner", &corner);
    RectTransform& innerRt = place(inner, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {5, 5});

    // The panel's top right is now (300, 100), so the corner's pivot goes to (290, 90). `inner`
    // sits 5 in from the corner's lower left, (190, -10), and moves along with it.
    panelRt.setSizeDelta({600, 200});
    EXPECT_EQ(cornerRt.anchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(cornerRt.canvasRect(), (Rect{{190, -10}, {290, 90}})) << "still in the corner";
    EXPECT_EQ(innerRt.canvasRect(), (Rect{{195, -5}, {215, 15}}));

    // The panel's anchored position stays zero, so with the pivot at its lower left the rectangle
    // covers 0 to 600 by 0 to 200; 10 in from its top right is (590, 190).
    panelRt.setPivot({0, 0});  // the panel grows from its corner now; the child follows
    EXPECT_EQ(cornerRt.canvasRect(), (Rect{{490, 90}, {590, 190}}));
}

TEST_F(RectLayout, AnchorsAreClampedAndAPlainParentHasNoRectangle) {
    GameObject& group = scene->create("group", canvas);  // no RectTransform
    group.setLocalPosition({100, 100, 0});
    GameObject& o = scene->create("o", &group);
    // The plain parent counts as an empty rectangle at its own origin, so the size is the size
    // delta alone, 50 by 50, centred at x 100 + 10 = 110 and y 100.
    RectTransform& rt = place(o, {-1, 0}, {3, 1}, {.5f, .5f}, {50, 50}, {10, 0});
    EXPECT_EQ(rt.anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt.anchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(o.localPosition().xy(), (Vec2{10, 0})) << "stretch anchors in an empty rect";
    EXPECT_EQ(rt.canvasRect(), (Rect{{85, 75}, {135, 125}}));
}

// Each element remembers its rectangle; every change above it must still reach it, however
// deep, after the rectangles have been asked for once. (The local position is what stays when
// an element moves to another parent; the anchored position follows from it.)
TEST_F(RectLayout, RememberedRectanglesFollowEveryChangeAbove) {
    GameObject& panel = scene->create("panel", canvas);
    RectTransform& panelRt = place(panel, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 200}, {});
    GameObject& fill = scene->create("fill", &panel);  // stretches over the whole panel
    RectTransform& fillRt = place(fill, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {});
    GameObject& dot = scene->create("dot", &fill);  // in the fill's top right corner
    RectTransform& dotRt = place(dot, {1, 1}, {1, 1}, {.5f, .5f}, {10, 10}, {});
    EXPECT_EQ(dotRt.canvasRect(), (Rect{{195, 95}, {205, 105}}));

    panelRt.setSizeDelta({600, 400});
    EXPECT_EQ(fillRt.rect(), (Rect{{-300, -200}, {300, 200}}));
    EXPECT_EQ(dotRt.canvasRect(), (Rect{{295, 195}, {305, 205}})) << "two levels below";

    GameObject& other = scene->create("other", canvas);
    place(other, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {});
    // The dot keeps its local position (300, 200) while the fill's top right is now (50, 50),
    // which leaves an anchored position of (250, 150).
    fill.setParent(&other);  // takes its dot along into a smaller rectangle
    EXPECT_EQ(fillRt.rect(), (Rect{{-50, -50}, {50, 50}}));
    EXPECT_EQ(dotRt.anchoredPosition(), (Vec2{250, 150}));

    GameObject& plain = scene->create("plain", canvas);  // no rectangle of its own yet
    fill.setParent(&plain);
    EXPECT_EQ(fillRt.rect(), (Rect{{0, 0}, {0, 0}})) << "a plain parent's empty rectangle";
    EXPECT_EQ(dotRt.anchoredPosition(), (Vec2{300, 200}));
    RectTransform& plainRt = plain.addComponent<RectTransform>();  // 100 x 100 to begin with
    EXPECT_EQ(dotRt.anchoredPosition(), (Vec2{250, 150}));
    // Unlike a change of parent, a resize moves the local positions below it: the fill's top right
    // goes to (20, 20) and the dot to (270, 170). The last check rests on this: 270 - 640 = -370
    // and 170 - 360 = -190.
    plainRt.setSizeDelta({40, 40});  // keeps what lies below anchored
    EXPECT_EQ(fillRt.rect(), (Rect{{-20, -20}, {20, 20}}));
    EXPECT_EQ(dotRt.anchoredPosition(), (Vec2{250, 150}));

    GameObject& wide = scene->create("wide");
    fill.setParent(&wide);
    EXPECT_EQ(fillRt.rect(), (Rect{{0, 0}, {0, 0}}));
    wide.addComponent<Canvas>(Vec2{1280, 720});  // given to it after its child was laid out
    EXPECT_EQ(fillRt.rect(), (Rect{{-640, -360}, {640, 360}})) << "a canvas of another shape";
    EXPECT_EQ(dotRt.anchoredPosition(), (Vec2{-370, -190}));
}

}  // namespace
