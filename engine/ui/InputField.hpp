#pragma once

// A one-line text entry. While focused it receives typed text and keys from the input queue:
// text is appended (UTF-8), Backspace takes off the last code point, Enter or Escape ends
// editing. Editing also ends when focus moves away (a press anywhere else) or the field is
// hidden; onEndEdit hears every end of editing with the final text.
//
// Only printable text gets in: malformed UTF-8 bytes and control characters (line breaks
// included: the field has one line) are dropped, and text past the character limit is cut.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"

namespace engine {

class Input;

class InputField final : public Component {
public:
    InputField() : Component(Updates::No) {}

    bool interactable = true;
    // The most code points the text may hold; 0 for no limit. Applies to text entered after
    // it is set.
    std::size_t characterLimit = 0;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text, cleaned and cut like typed text; onValueChanged hears a real change.
    void setText(std::string_view utf8);

    bool isFocused() const { return focused_; }
    // Focus goes through the engine's input so that only one field is ever focused.
    void focus();
    void unfocus();
    bool canEdit() const;

    // Edits as typing would, whether focused or not (the input queue only types into the
    // focused field). Nothing happens when the field cannot be edited.
    void typeText(std::string_view utf8);
    void backspace();

    void onHide() override;
    void onDestroy() override;

private:
    friend class Input;
    void endEdit();
    std::string cleaned(std::string_view utf8, std::size_t codePointsAlready) const;
    void changeTo(std::string next);

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
