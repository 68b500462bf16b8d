#pragma once

// The engine's sockets until a program chooses others: no network at all. Every connection
// fails with "no network" in the next network phase, never in the frame it was asked for,
// like one that really went out.

#include "engine/net/WebSocket.hpp"

namespace engine {

class OfflineWebSockets final : public WebSockets {
public:
    static constexpr const char* kError = "no network";

    std::unique_ptr<WebSocket> open() override;
};

}  // namespace engine
