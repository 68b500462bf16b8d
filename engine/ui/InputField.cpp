/*
 * Edits UTF-8 text by building the next value and handing it to changeTo, the one place that
 * writes text_ and tells the listener. Text from outside goes through cleaned first. Focus is held
 * by the engine's input: focus and unfocus only ask it, and endEdit clears the field's own flag.
 */
#include "engine/ui/InputField.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Utf8.hpp"

namespace engine {

namespace {
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
}  // namespace

void InputField::setText(std::string_view utf8) {
    // Counts from 0 because the old text is replaced; canEdit is not asked, so code can fill a
    // disabled field.
    changeTo(cleaned(utf8, 0));
}

void InputField::focus() {
    engine().input().focus(this);
}

void InputField::unfocus() {
    // Without this test, an unfocused field would take the focus from another one.
    if (focused_) engine().input().focus(nullptr);
}

bool InputField::canEdit() const {
    const GameObject& o = gameObject();
    return interactable && enabled() && o.activeInHierarchy() && !o.isRemoved();
}

void InputField::typeText(std::string_view utf8) {
    if (!canEdit()) return;
    // With a limit of 5 and 3 code points already held, 2 more get in.
    std::string added = cleaned(utf8, utf8::countCodePoints(text_));
    if (!added.empty()) changeTo(text_ + added);
}

void InputField::backspace() {
    if (!canEdit() || text_.empty()) return;
    std::string next = text_;
    utf8::popBack(next);
    changeTo(std::move(next));
}

std::string InputField::cleaned(std::string_view utf8, std::size_t codePointsAlready) const {
    std::string out;
    std::size_t count = codePointsAlready;
    for (std::size_t at = 0; at < utf8.size();) {
        const utf8::CodePoint cp = utf8::decode(utf8, at);
        if (cp.length == 0) {
            ++at;  // a malformed byte: skip it and try the next
            continue;
        }
        if (!isControl(cp.value)) {
            // Tested after the control check, so dropped characters use up no room.
            if (characterLimit != 0 && count >= characterLimit) break;
            out.append(utf8.substr(at, cp.length));
            ++count;
        }
        at += cp.length;
    }
    return out;
}

void InputField::changeTo(std::string next) {
    if (next == text_) return;
    text_ = std::move(next);
    if (onValueChanged) onValueChanged(text_);
}

void InputField::endEdit() {
    // Cleared before the callback, which therefore sees the field as unfocused.
    focused_ = false;
    if (onEndEdit) onEndEdit(text_);
}

void InputField::onHide() {
    unfocus();
}

void InputField::onDestroy() {
    engine().input().elementRemoved(*this);
}

}  // namespace engine
