#pragma once

// The engine's WebSocket client until a program chooses another: no network at all. Every
// connection fails with "no network" in the next network phase, never in the frame it was
// asked for, like a connection that really went out.

#include <functional>
#include <memory>
#include <vector>

#include "engine/net/WebSocket.hpp"

namespace engine {

class OfflineWebSockets final : public WebSockets {
public:
    static constexpr const char* kError = "no network";

    std::unique_ptr<WebSocket> open(double responseWaitSeconds) override;
    void poll() override;
    bool pending() const override;

private:
    class Socket;
    using Failures = std::vector<std::weak_ptr<std::function<void()>>>;
    // The errors still to tell; a socket that has gone takes its error with it. Shared with
    // the sockets, which may outlive this factory.
    std::shared_ptr<Failures> failures_ = std::make_shared<Failures>();
};

}  // namespace engine
