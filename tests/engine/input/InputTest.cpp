/*
 * Feeds taps, presses, text and keys to Input and checks what they do once a frame runs. Calls on
 * Input queue events; the next frame delivers them in the order they came, so one frame can focus
 * a field, type into it and take the focus away again. A press goes to the UI first and to
 * Clickable objects in the world when no UI is hit. Input also remembers a pressed button and a
 * focused field between frames, and has to forget them when their objects are destroyed.
 */
#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTestScene.hpp"
#include "engine/input/Clickable.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"

using namespace engine;

namespace {

// Counts how often the operation registered as "Roll" ran. The button reaches it by that name, so
// the string here and the one given to bind() must agree.
struct Dice : Component {
    int rolls = 0;
    void onAttach() override {
        registerCall("Roll", [this] { ++rolls; });
    }
};

struct InputQueue : engine::testing::UiTestScene {
    Input& input = engine.input();
    Dice* dice = nullptr;
    GameObject* rollButton = nullptr;

    void SetUp() override {
        dice = &scene->create("dice").addComponent<Dice>();
        // Centre and size in canvas units: the button covers x from -100 to 100 and y from -450 to
        // -350. The points in the tests are chosen against these edges.
        rollButton = &element("roll", {0, -400}, {200, 100});
        rollButton->addComponent<Button>().bind(*dice, "Roll");
    }
    // The field reaches 150 to each side and 30 up and down from its centre, so fields at y 200
    // and 300 do not overlap.
    InputField& field(std::string name, Vec2 centre) {
        return element(std::move(name), centre, {300, 60}).addComponent<InputField>();
    }
};

TEST_F(InputQueue, ATapOnAButtonRunsItsBoundOperationAtTheStartOfTheNextFrame) {
    input.tap({50, -420});
    EXPECT_EQ(dice->rolls, 0) << "queued, not yet delivered";
    // A tap is two events, a press and a release.
    EXPECT_EQ(input.pending(), 2u);
    frame();
    EXPECT_EQ(dice->rolls, 1);
    EXPECT_EQ(input.pending(), 0u);
    frame();
    EXPECT_EQ(dice->rolls, 1) << "delivered once";
}

TEST_F(InputQueue, ATapOnEmptySpaceDoesNothing) {
    auto& name = field("name", {0, 200});
    std::vector<std::string> endings;
    name.onEndEdit = [&](const std::string& t) { endings.push_back(t); };
    input.tap({0, 200});
    input.text("x");
    // All four calls are delivered in the same frame, so the focus must change between two events
    // and not once per frame: "x" finds the field focused, "y" finds nothing.
    input.tap({300, 0});  // nothing there
    input.text("y");
    frame();
    EXPECT_EQ(dice->rolls, 0);
    EXPECT_EQ(name.text(), "x") << "the press on nothing took the focus away";
    EXPECT_EQ(input.focusedField(), nullptr);
    EXPECT_EQ(endings, (std::vector<std::string>{"x"}));
}

TEST_F(InputQueue, AButtonClicksWhenReleasedOverItself) {
    input.pointerDown({0, -400});
    frame();
    EXPECT_EQ(dice->rolls, 0) << "a press alone does not click";
    // Another point than the press, but still inside the button, whose edges here are x = 100 and
    // y = -450.
    input.pointerUp({90, -440});
    frame();
    EXPECT_EQ(dice->rolls, 1) << "down and up in different frames still click";

    input.pointerDown({0, -400});
    // Releasing off the button ends the press without a click, so the second release has no press
    // left to complete and the count stays at 1.
    input.pointerUp({0, 0});     // slid off
    input.pointerUp({0, -400});  // an up without a down
    frame();
    EXPECT_EQ(dice->rolls, 1);
}

TEST_F(InputQueue, APressOnAButtonsIconPressesTheButton) {
    // The icon is a child placed relative to the button, so its {60, 0} lies at {60, -400} on the
    // canvas. It takes no clicks itself; the press has to pass up to its parent.
    GameObject& icon = element("icon", {60, 0}, {40, 40}, rollButton);
    icon.addComponent<Image>();
    input.tap({60, -400});
    frame();
    EXPECT_EQ(dice->rolls, 1);
}

TEST_F(InputQueue, ALockedButtonOnTopSwallowsThePress) {
    // Made after the roll button and at the same centre, so it lies on top. A locked button must
    // not let the press through to the one below.
    auto& locked = element("locked", {0, -400}, {100, 100}).addComponent<Button>();
    locked.interactable = false;
    bool lockedClicked = false;
    locked.onClick([&] { lockedClicked = true; });
    input.tap({0, -400});
    frame();
    EXPECT_EQ(dice->rolls, 0);
    EXPECT_FALSE(lockedClicked);
}

TEST_F(InputQueue, AButtonRemovedWhilePressedIsForgotten) {
    input.pointerDown({0, -400});
    frame();
    ASSERT_EQ(input.pressedButton(), rollButton->getComponent<Button>());
    // The object lives until the end of the frame, and the press was remembered in an earlier one.
    // Were the button not forgotten, the release below would reach freed memory.
    scene->destroy(*rollButton);
    frame();  // freed at the end of this frame
    EXPECT_EQ(input.pressedButton(), nullptr);
    input.pointerUp({0, -400});
    frame();
    EXPECT_EQ(dice->rolls, 0);
}

TEST_F(InputQueue, TypedPersianTextAndKeysGoToTheFocusedField) {
    auto& name = field("name", {0, 200});
    std::vector<std::string> endings;
    name.onEndEdit = [&](const std::string& t) { endings.push_back(t); };
    input.text("lost");  // nothing focused yet
    input.tap({0, 200});
    input.text("سلام");
    // Takes away one letter, not one byte: these letters are two bytes each in UTF-8, and cutting
    // one in half would leave broken text. Here سلام becomes سلا, and "م!" then completes it.
    input.key(Key::Backspace);
    input.text("م!");
    // Enter ends the editing and reports the text once; "after" then has no field to go to.
    input.key(Key::Enter);
    input.text("after");
    frame();
    EXPECT_EQ(name.text(), "سلام!");
    EXPECT_EQ(endings, (std::vector<std::string>{"سلام!"}));
    EXPECT_FALSE(name.isFocused());
}

TEST_F(InputQueue, PressingAnotherFieldMovesTheFocus) {
    auto& first = field("first", {0, 200});
    auto& second = field("second", {0, 300});
    std::vector<std::string> endings;
    first.onEndEdit = [&](const std::string& t) { endings.push_back("first:" + t); };
    second.onEndEdit = [&](const std::string& t) { endings.push_back("second:" + t); };
    input.tap({0, 200});
    input.text("a");
    input.tap({0, 300});
    input.text("b");
    input.tap({0, 300});  // pressing the focused field again keeps it
    // Escape ends the editing too and keeps the text. The second field reports a single ending, so
    // pressing it again while focused did not count as one.
    input.key(Key::Escape);
    frame();
    EXPECT_EQ(first.text(), "a");
    EXPECT_EQ(second.text(), "b");
    EXPECT_EQ(endings, (std::vector<std::string>{"first:a", "second:b"}));
}

TEST_F(InputQueue, AFocusedFieldThatIsRemovedIsForgotten) {
    auto& name = field("name", {0, 200});
    input.tap({0, 200});
    frame();
    ASSERT_EQ(input.focusedField(), &name);
    scene->destroy(name.gameObject());
    frame();
    EXPECT_EQ(input.focusedField(), nullptr);
    input.text("x");
    input.key(Key::Backspace);
    frame();  // must not reach the freed field
}

TEST_F(InputQueue, KeysAreRememberedForTheFrameTheyArriveIn) {
    struct BackButton : Component {
        int backs = 0;
        // wasPressed() holds during the frame that delivers the key and is false in the next, so
        // two frames count one press.
        void update(float) override {
            if (engine().input().wasPressed(Key::Escape)) ++backs;
        }
    };
    auto& back = scene->create("back").addComponent<BackButton>();
    input.key(Key::Escape);
    frame();
    frame();
    EXPECT_EQ(back.backs, 1);
}

TEST_F(InputQueue, PressesThatHitNoUiReachClickableObjectsInTheWorld) {
    // One canvas unit is 0.01 in the world. The piece at (1, 1) has radius 0.5: a press at 1.3 is
    // 0.3 from its centre and hits, one at 1.7 is 0.7 away and misses.
    input.setCanvasToWorld([](Vec2 p) { return p * 0.01f; });
    GameObject& piece = scene->create("piece");
    piece.setPosition({1, 1, 0});
    int piecePresses = 0;
    piece.addComponent<Clickable>(Clickable::circle, 0.5f).onPointerDown = [&] { ++piecePresses; };
    GameObject& square = scene->create("square");
    square.setPosition({3, 3, 0});
    square.setLocalScale(2.0f);
    int squarePresses = 0;
    // A 1×1 box scaled by 2 reaches from 2 to 4 on both axes. Without the scale it would end at
    // 3.5 and the press at 3.9 would miss.
    square.addComponent<Clickable>(Clickable::box, Vec2{1, 1}).onPointerDown = [&] {
        ++squarePresses;
    };

    input.pointerDown({130, 100});  // world (1.3, 1): on the piece
    input.pointerDown({390, 390});  // world (3.9, 3.9): on the square, scaled to 2×2
    input.pointerDown({170, 100});  // world (1.7, 1): beside the piece
    frame();
    EXPECT_EQ(piecePresses, 1);
    EXPECT_EQ(squarePresses, 1);

    element("panel", {100, 100}, {100, 100}).addComponent<Image>();
    // World (1, 1), the very centre of the piece, which would take this press if the panel did not
    // cover it.
    input.pointerDown({100, 100});
    frame();
    EXPECT_EQ(piecePresses, 1) << "the UI over the piece takes the press";
}

}  // namespace
