/*
 * Drives an input field through typing, erasing, setText() and focus changes, and checks its text
 * and what its handlers were told. Both handlers append to lists, so a missing, doubled or
 * needless notification shows up as a different list.
 */
#include "engine/ui/InputField.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.hpp"

using namespace engine;

namespace {

struct InputFieldEditing : engine::testing::UiTestScene {
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> endings;

    void SetUp() override {
        field = &element("name", {0, 0}, {300, 60}).addComponent<InputField>();
        field->onValueChanged = [this](const std::string& t) { changes.push_back(t); };
        field->onEndEdit = [this](const std::string& t) { endings.push_back(t); };
    }
};

TEST_F(InputFieldEditing, TypesAndErasesPersianTextOneLetterAtATime) {
    // Each of these letters takes two bytes, so erasing by bytes would leave half a letter. A
    // typeText() call reports one change however many letters it brings; two calls and five
    // erasures make the seven entries below.
    field->typeText("سلام");
    field->typeText(" دوست");
    EXPECT_EQ(field->text(), "سلام دوست");
    field->backspace();
    EXPECT_EQ(field->text(), "سلام دوس");
    for (int i = 0; i < 4; ++i) field->backspace();
    EXPECT_EQ(field->text(), "سلام");
    EXPECT_EQ(changes, (std::vector<std::string>{"سلام", "سلام دوست", "سلام دوس", "سلام دو",
                                                 "سلام د", "سلام ", "سلام"}));
}

TEST_F(InputFieldEditing, KeepsOnlyPrintableWellFormedText) {
    // The literal is split because \xFF followed by b would be read as one longer hex escape.
    // Dropped are the invalid byte, the two control characters and the final lead byte with
    // nothing after it.
    field->typeText(
        "a\xFF"
        "b\n\tc\xD8");
    EXPECT_EQ(field->text(), "abc");
    field->typeText("\x01\xC0\xAF");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc"})) << "nothing left to add: no change";
    field->setText("x\ry");
    EXPECT_EQ(field->text(), "xy");
}

TEST_F(InputFieldEditing, TheCharacterLimitCountsLettersNotBytes) {
    field->characterLimit = 3;
    field->typeText("سلام");
    EXPECT_EQ(field->text(), "سلا");
    field->typeText("x");
    EXPECT_EQ(field->text(), "سلا");
    field->backspace();
    // Two letters remain after the backspace, so only one of the emoji fits; the result is 3 code
    // points but 8 bytes.
    field->typeText("😀😀");
    EXPECT_EQ(field->text(), "سل😀");
    field->setText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldEditing, BackspaceOnEmptyTextAndEditingALockedFieldChangeNothing) {
    field->backspace();
    field->interactable = false;
    field->typeText("a");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(engine.input().focus(field));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldEditing, OnlyOneFieldIsFocusedAndLosingFocusEndsEditing) {
    auto& other = element("other", {0, 100}, {300, 60}).addComponent<InputField>();
    field->focus();
    field->typeText("ali");
    other.focus();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other.isFocused());
    EXPECT_EQ(engine.input().focusedField(), &other);
    EXPECT_EQ(endings, (std::vector<std::string>{"ali"}));

    // This takes the focus back from `other`, whose endings are not recorded. Hiding the field
    // then reports the same text again: the end of editing is reported even when nothing was
    // typed.
    field->focus();
    field->gameObject().setActive(false);
    EXPECT_EQ(engine.input().focusedField(), nullptr) << "hiding a field ends its editing";
    EXPECT_EQ(endings, (std::vector<std::string>{"ali", "ali"}));
}

}  // namespace
