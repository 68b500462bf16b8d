#pragma once

// The platform's WebSocket client, as the game sees it:
//
//   ws = engine().webSockets().open();
//   ws->onOpen([this] { ws->send("create#..."); });                 // main thread
//   ws->onMessage([this](const std::string& t) { queue.push(t); }); // receiving thread
//   ws->onError([this](const std::string& why) { showError(); });  // main thread
//   ws->connect("ws://relay.example:8050");
//
// Open and error come to the main thread, in the network phase of a frame (see Engine.hpp),
// in the order they happened. A message comes on the client's own receiving thread the moment
// it arrives, never before the open handler has run; the handler must only hand the text on
// (to a queue behind a lock), and must stay callable until the socket is destroyed.
//
// A connection ends once: with one error (it could not be made in the wait time, the server
// went away, it closed the connection) or with close(). Nothing is reported after close(),
// and isAlive() is false from then on. A closed or failed socket never holds up a frame: send
// drops the text, close returns at once, and destroying the socket takes at most a moment.
// After the end, connect() may start a new connection.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class WebSocket {
public:
    using OpenHandler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string& text)>;
    using ErrorHandler = std::function<void(const std::string& error)>;

    // Seconds a connection may take to open (name lookup, TCP, TLS and the WebSocket
    // handshake together) before it fails, and that an open one may go without an answer to
    // the client's ping once it has been silent that long.
    static constexpr double kDefaultWaitSeconds = 10;

    virtual ~WebSocket() = default;

    // The handlers, set before connect(); a handler changed later is used from the next
    // connection on.
    void onOpen(OpenHandler handler) { onOpen_ = std::move(handler); }
    void onMessage(MessageHandler handler) { onMessage_ = std::move(handler); }
    void onError(ErrorHandler handler) { onError_ = std::move(handler); }
    void setWaitSeconds(double seconds) { waitSeconds_ = seconds > 0 ? seconds : waitSeconds_; }
    double waitSeconds() const { return waitSeconds_; }

    // Opens a connection to a ws:// or wss:// URL; ignored while one is connecting or open.
    virtual void connect(const std::string& url) = 0;
    // One text frame; dropped unless the socket is alive. Texts go out in the order sent.
    virtual void send(const std::string& text) = 0;
    // Ends the connection (politely, if it is open); no handler is called for it.
    virtual void close() = 0;
    // Open, as the main thread last heard: from the open handler on, until an error or close.
    virtual bool isAlive() const = 0;

protected:
    OpenHandler onOpen_;
    MessageHandler onMessage_;
    ErrorHandler onError_;
    double waitSeconds_ = kDefaultWaitSeconds;
};

class WebSocketHub;

// Makes the engine's sockets and brings their open and error work to the main thread. Which
// kind runs is the program's choice (Engine::setWebSockets): the Beast one talks to real
// servers, the offline one fails every connection, so that rule tests and simulations never
// touch the network.
class WebSockets {
public:
    WebSockets();
    virtual ~WebSockets();
    WebSockets(const WebSockets&) = delete;
    WebSockets& operator=(const WebSockets&) = delete;

    virtual std::unique_ptr<WebSocket> open() = 0;

    // The network phase: open and error work handed over before this call runs, in order.
    void poll();
    // Whether such work waits for the next poll: the next frame must not be put off.
    bool pending() const;
    // Whether a socket of this maker is connecting or open.
    bool live() const;
    // Blocks until work is handed over or a message arrives (since the last poll), or
    // `seconds` of wall time have passed; at once when nothing is live or work waits. For a
    // run that does not pace itself (see runFixedSteps).
    void wait(double seconds);

protected:
    const std::shared_ptr<WebSocketHub>& hub() const { return hub_; }

private:
    std::shared_ptr<WebSocketHub> hub_;
};

}  // namespace engine
