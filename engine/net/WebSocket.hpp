#pragma once

// The platform's WebSocket client, as the game sees it: one connection per game scene. The
// open and error callbacks run on the main thread, in the network phase of a frame (see
// Engine.hpp); the message callback runs on the client's own receiving thread and must only
// hand the text over (the session appends it to a locked queue). Which client runs is the
// program's choice (Engine::setWebSockets): the real one talks to a game server, the offline
// one fails every connection, so that rule tests and simulations never touch the network.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class WebSocket {  // one connection
public:
    struct Handlers {
        std::function<void()> open;                // main thread, network phase
        std::function<void(std::string)> message;  // the client's receiving thread
        std::function<void(std::string)> error;    // main thread, network phase
    };
    virtual ~WebSocket() = default;
    virtual void connect(const std::string& url, Handlers handlers) = 0;
    virtual void send(const std::string& text) = 0;  // dropped when not alive
    virtual void close() = 0;
    virtual bool isAlive() const = 0;
};

class WebSockets {  // the engine's factory: engine.webSockets().open(waitSeconds)
public:
    virtual ~WebSockets() = default;
    virtual std::unique_ptr<WebSocket> open(double responseWaitSeconds) = 0;
    virtual void poll() = 0;           // network phase: runs handed-over open/error work
    virtual bool pending() const = 0;  // handed-over work is waiting
};

}  // namespace engine
