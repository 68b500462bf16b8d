#pragma once

// The WebSocket client on Boost.Beast and Asio: each connection has a thread of its own that
// dials, reads and writes; what the game must see on the main thread (open, error) is handed
// over to the network phase. wss checks the server's certificate and name, always.
// No Beast or Asio header here: the game sees only WebSocket.

#include <memory>
#include <string>

#include "engine/net/WebSocket.hpp"

namespace engine {

struct WebSocketOptions {
    // A file of CA certificates to trust for wss instead of the system's (the setting
    // "net.ca_file", as for https); empty: the system's.
    std::string caFile;
};

std::unique_ptr<WebSockets> makeBeastWebSockets(const WebSocketOptions& options);

}  // namespace engine
