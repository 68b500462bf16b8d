#pragma once

// One connection's own side: a thread that dials, reads and writes with Beast. The main
// thread only asks (send, start reading, close); the link answers through LinkEvents, on its
// own thread. Destroying the link stops the thread and joins it; after that no event comes.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/WebSocket.hpp"
#include "engine/net/WebSocketUrl.hpp"

namespace engine::beastws {

struct LinkEvents {
    std::function<void()> opened;                    // the handshake is done; nothing read yet
    std::function<void(const std::string&)> failed;  // once, unless close() came first
    WebSocket::MessageHandler message;               // every text, once reading has started
};

struct LinkSettings {
    WebSocketUrl url;
    std::string caFile;
    double waitSeconds = WebSocket::kDefaultWaitSeconds;
};

class Link {
public:
    virtual ~Link() = default;
    virtual void send(std::string text) = 0;
    // Reads begin only when the main thread has heard of the opening.
    virtual void startReading() = 0;
    // Sends what is queued, then the closing handshake; no event afterwards.
    virtual void close() = 0;
};

// Starts dialling at once.
std::unique_ptr<Link> openLink(LinkSettings settings, LinkEvents events);

}  // namespace engine::beastws
