/*
 * Turns menu events into structured lines of the engine's event log: a line name and its JSON
 * fields for each function. The log is asked whether it is on before the fields are built, so a
 * switched-off log costs no string copies. No state is kept here between calls.
 */
#include "menu/MenuLog.hpp"

#include <string>

#include "engine/core/Engine.hpp"

namespace game::menulog {

void panel(engine::Engine& engine, int id) {
    if (engine.log().enabled()) engine.log().write("panel", {{"id", id}});
}

void coins(engine::Engine& engine, int coins) {
    if (engine.log().enabled()) engine.log().write("coins", {{"coins", coins}});
}

void dialog(engine::Engine& engine, std::string_view name, bool shown, std::string_view text) {
    if (!engine.log().enabled()) return;
    nlohmann::json fields{{"name", std::string(name)}, {"shown", shown}};
    // The key is left out rather than written empty, so a dialog closed without text logs just its
    // name and shown.
    if (!text.empty()) fields["text"] = std::string(text);
    engine.log().write("dialog", std::move(fields));
}

void notice(engine::Engine& engine, std::string_view name, bool shown) {
    if (engine.log().enabled())
        engine.log().write("notice", {{"name", std::string(name)}, {"shown", shown}});
}

void request(engine::Engine& engine, std::string_view path, bool ok) {
    if (engine.log().enabled())
        engine.log().write("request", {{"path", std::string(path)}, {"ok", ok}});
}

void wheel(engine::Engine& engine, int prize) {
    if (engine.log().enabled()) engine.log().write("wheel", {{"prize", prize}});
}

}  // namespace game::menulog
