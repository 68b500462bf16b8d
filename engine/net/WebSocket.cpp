/*
 * Forwards the factory's calls to a hub made with it: poll runs handed-over work, while wait
 * returns at once if no socket is live or work is queued.
 */
#include "engine/net/WebSocket.hpp"

#include "engine/net/WebSocketHub.hpp"

namespace engine {

WebSockets::WebSockets() : hub_(std::make_shared<WebSocketHub>()) {
}

WebSockets::~WebSockets() = default;

void WebSockets::poll() {
    hub_->run();
}

bool WebSockets::pending() const {
    return hub_->pending();
}

bool WebSockets::live() const {
    return hub_->live();
}

void WebSockets::wait(double seconds) {
    hub_->wait(seconds);
}

}  // namespace engine
