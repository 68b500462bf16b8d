/*
 * Presses a button with click() and checks which handlers run, in what order, and when none do. A
 * handler is either a named operation, registered by a component when it is attached, or a plain
 * callback. The named ones record themselves in a list that the tests compare.
 */
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.hpp"

using namespace engine;

namespace {

// A game component with named operations, as buttons in scene data are bound to.
struct Menu : Component {
    std::vector<std::string> ran;
    void onAttach() override {
        registerCall("Play", [this] { ran.push_back("Play"); });
        registerCall("Quit", [this] { ran.push_back("Quit"); });
    }
};

struct ButtonPress : engine::testing::UiTestScene {
    Button* button = nullptr;
    Menu* menu = nullptr;
    void SetUp() override {
        button = &element("play", {0, 0}, {200, 80}).addComponent<Button>();
        menu = &scene->create("menu").addComponent<Menu>();
    }
};

TEST_F(ButtonPress, RunsBoundOperationsAndCallbacksInOrder) {
    button->bind(*menu, "Play");
    button->onClick([this] { menu->ran.push_back("callback"); });
    button->bind(*menu, "Quit");
    EXPECT_TRUE(button->click());
    EXPECT_EQ(menu->ran, (std::vector<std::string>{"Play", "callback", "Quit"}));
}

TEST_F(ButtonPress, DoesNothingWhenItCannotBePressed) {
    button->bind(*menu, "Play");
    // Each obstacle is lifted before the next is set, so a false result has one cause; the last
    // one sits on the canvas above the button, not on the button.
    button->interactable = false;
    EXPECT_FALSE(button->click());
    button->interactable = true;
    button->setEnabled(false);
    EXPECT_FALSE(button->click());
    button->setEnabled(true);
    canvas->setActive(false);
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(menu->ran.empty());
}

TEST_F(ButtonPress, SkipsATargetWhoseObjectIsGone) {
    button->bind(*menu, "Play");
    bool called = false;
    button->onClick([&] { called = true; });
    // destroy() leaves the object in memory until the next frame, which is why `ran` can still be
    // read below; after frame() the pointer dangles and only the callback's flag is checked.
    scene->destroy(menu->gameObject());
    EXPECT_TRUE(button->click());
    EXPECT_TRUE(menu->ran.empty()) << "removed objects take no more calls";
    frame();  // the menu object is freed now
    EXPECT_TRUE(button->click());
    EXPECT_TRUE(called);
}

TEST_F(ButtonPress, AnOperationRegisteredAfterBindingIsFound) {
    auto& late = scene->create("late").addComponent<Menu>();
    // The name is looked up on each click, not when binding, so the first click finds nothing and
    // `ran` ends at 1.
    button->bind(late, "Later");
    EXPECT_TRUE(button->click()) << "an unknown name is reported, not fatal";
    int ran = 0;
    late.registerCall("Later", [&] { ++ran; });
    button->click();
    EXPECT_EQ(ran, 1);
}

}  // namespace
