/*
 * Asks which object a press at a point on the canvas lands on. One layout of overlapping elements
 * is built and points are tried in it, so that the answer shows which element is drawn last and
 * which ones let a press through to what lies below. The origin is the canvas centre, with x from
 * -360 to 360 and y from -640 to 640.
 */
#include "engine/ui/HitTest.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

// A full-screen background image, a button with an icon, and a badge image overlapping the
// button's right half. The sibling `cover` is made before the icon but comes after the
// button in the hierarchy, so it is drawn over the icon.
struct PressLayout : engine::testing::UiWorld {
    GameObject* background = nullptr;
    GameObject* button = nullptr;
    GameObject* icon = nullptr;
    GameObject* badge = nullptr;
    GameObject* cover = nullptr;

    // Areas behind the points used below: button x -100..100, y -50..50; badge x 30..130, y
    // -50..50; cover x -110..-50, y 270..330. The icon's parent is centred at the origin, so the
    // icon covers x -100..-60, y 280..320, wholly within the cover.
    PressLayout() {
        background = &element("background", {0, 0}, {720, 1280});
        background->addComponent<Image>();
        button = &element("button", {0, 0}, {200, 100});
        button->addComponent<Button>();
        badge = &element("badge", {80, 0}, {100, 100});
        badge->addComponent<Image>();
        cover = &element("cover", {-80, 300}, {60, 60});
        cover->addComponent<Image>();
        icon = &element("icon", {-80, 300}, {40, 40}, button);  // a child, made last
        icon->addComponent<Image>();
    }
    GameObject* at(Vec2 p) { return hitTest(*scene, p); }
};

// PressLayout builds on UiWorld, not UiTestScene, so that it can also be created as a plain local
// object; a class derived from ::testing::Test stays abstract until TEST_F supplies its body.
struct HitTesting : ::testing::Test, PressLayout {};

TEST_F(HitTesting, TheLastDrawnElementUnderThePointWins) {
    EXPECT_EQ(at({-50, 0}), button);
    EXPECT_EQ(at({80, 0}), badge) << "the badge comes after the button";
    EXPECT_EQ(at({100, 50}), badge) << "edges count as inside";
    EXPECT_EQ(at({-80, 300}), cover) << "hierarchy order, not creation order";
    EXPECT_EQ(at({-95, 315}), cover);
    EXPECT_EQ(at({300, 600}), background);
    EXPECT_EQ(at({400, 0}), nullptr) << "outside the canvas";
}

TEST_F(HitTesting, ElementsThatCannotTakePressesLetThemThrough) {
    struct Case {
        const char* what;
        std::function<void(PressLayout&)> change;
        Vec2 point;
        // A pointer to member, since the objects of a case do not exist until its own layout is
        // built; t.*c.expected picks the one in that layout.
        GameObject* PressLayout::*expected;
    };
    const Case cases[] = {
        {"an image that is no raycast target",
         [](PressLayout& t) { t.badge->getComponent<Image>()->raycastTarget = false; },
         {80, 0},
         &PressLayout::button},
        {"a disabled image",
         [](PressLayout& t) { t.badge->getComponent<Image>()->setEnabled(false); },
         {80, 0},
         &PressLayout::button},
        {"a hidden image",
         [](PressLayout& t) { t.badge->setActive(false); },
         {80, 0},
         &PressLayout::button},
        {"a disabled button",
         [](PressLayout& t) { t.button->getComponent<Button>()->setEnabled(false); },
         {-50, 0},
         &PressLayout::background},
        {"a hidden button hides its icon too",
         [](PressLayout& t) {
             t.button->setActive(false);
             // The cover lies over the icon, so unless it goes too, the press would hit it and say
             // nothing about the icon.
             t.cover->setActive(false);
         },
         {-80, 300},
         &PressLayout::background},
        {"a removed element",
         [](PressLayout& t) { t.scene->destroy(*t.badge); },
         {80, 0},
         &PressLayout::button},
        {"text alone takes no presses",
         [](PressLayout& t) {
             t.badge->getComponent<Image>()->setEnabled(false);
             t.badge->addComponent<Text>("label");
         },
         {80, 0},
         &PressLayout::button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps one change from affecting the next.
        PressLayout t;
        c.change(t);
        EXPECT_EQ(t.at(c.point), t.*c.expected);
    }
}

TEST_F(HitTesting, OnlyElementsUnderACanvasCount) {
    GameObject& loose = scene->create("loose");  // a root beside the canvas, drawn after it
    // Spans -1000 to 1000 both ways, so it contains the point below and is passed over only for
    // want of a canvas above it.
    loose.addComponent<RectTransform>().setSizeDelta({2000, 2000});
    loose.addComponent<InputField>();
    EXPECT_EQ(at({-50, 0}), button);

    GameObject& second = scene->create("second canvas");
    second.addComponent<Canvas>();
    GameObject& field = element("field", {0, 0}, {50, 50}, &second);
    field.addComponent<InputField>();
    EXPECT_EQ(at({0, 0}), &field) << "a later canvas is drawn over an earlier one";
}

}  // namespace
