/*
 * Sets and reads label texts, logging a line only when the text differs, so showing the same
 * status twice logs once; clearing it logs shown as false.
 */
#include "menu/StatusLine.hpp"

#include "engine/ui/Text.hpp"
#include "menu/MenuLog.hpp"

namespace game {

void setStatusLine(engine::Engine& engine, engine::Text* label, std::string_view name,
                   const std::string& text) {
    if (!label || label->text == text) return;
    label->text = text;
    menulog::dialog(engine, name, !text.empty(), text);
}

std::string statusLine(const engine::Text* label) {
    return label ? label->text : std::string();
}

}  // namespace game
