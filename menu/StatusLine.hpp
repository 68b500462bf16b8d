#pragma once

// A dialog's status line: a label whose every change of text is what the player sees change,
// so it is written to the event log as a dialog line (shown while it says something).

#include <string>
#include <string_view>

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace game {

// Sets `label` (none: nothing) to `text`, logging the change under `name`.
void setStatusLine(engine::Engine& engine, engine::Text* label, std::string_view name,
                   const std::string& text);
// The label's text; empty when there is no label.
std::string statusLine(const engine::Text* label);

}  // namespace game
