#pragma once

// Writes a game event to the engine's event log, building it only when the log is open.

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"

namespace game {

template <class Build>
void logEvent(engine::Engine& engine, std::string_view ev, Build&& build) {
    engine::EventLog& log = engine.log();
    if (log.enabled()) log.write(ev, build());
}

}  // namespace game
