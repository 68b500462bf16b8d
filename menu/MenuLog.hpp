#pragma once

// The event-log lines for what a player sees change in the main menu, so that a headless run
// driven by a script of presses can be read (and tested) like a screen. Each writes nothing
// while the log is off.

#include <string_view>

namespace engine {
class Engine;
}

namespace game::menulog {

// A panel came into view.
void panel(engine::Engine& engine, int id);
// The header's coin count now reads `coins`.
void coins(engine::Engine& engine, int coins);
// A dialog opened or closed; `text` is what it says, when it says anything.
void dialog(engine::Engine& engine, std::string_view name, bool shown, std::string_view text = {});
// A notice (no coins, no connection, report sent) was shown or hidden.
void notice(engine::Engine& engine, std::string_view name, bool shown);
// A backend request ended; `path` is from the host's root.
void request(engine::Engine& engine, std::string_view path, bool ok);
// The wheel stopped on a sector paying `prize` coins.
void wheel(engine::Engine& engine, int prize);

}  // namespace game::menulog
