#include "engine/net/beast/BeastWebSockets.hpp"

#include "engine/net/WebSocketHub.hpp"
#include "engine/net/WebSocketUrl.hpp"
#include "engine/net/beast/BeastLink.hpp"

namespace engine {

namespace {
// The main thread's side of one socket: what the game last heard of the connection. The link
// reports on its own thread; its open and error news changes this only when it is run here,
// in the network phase, so that a frame sees one state from start to end.
class BeastWebSocket final : public WebSocket {
public:
    BeastWebSocket(std::shared_ptr<WebSocketHub> hub, WebSocketOptions options)
        : hub_(std::move(hub)), options_(std::move(options)) {}
    ~BeastWebSocket() override {
        if (state_ == State::Open) link_->close();  // a goodbye, if it is quick
        finish();
    }
    BeastWebSocket(const BeastWebSocket&) = delete;
    BeastWebSocket& operator=(const BeastWebSocket&) = delete;

    void connect(const std::string& url) override;
    void send(const std::string& text) override {
        if (state_ == State::Open) link_->send(text);
    }
    void close() override {
        if (link_ && (state_ == State::Open || state_ == State::Connecting)) link_->close();
        setState(State::Ended);
        hub_->drop(this);
    }
    bool isAlive() const override { return state_ == State::Open; }

private:
    enum class State { Idle, Connecting, Open, Ended };

    void setState(State next) {
        const bool wasLive = state_ == State::Connecting || state_ == State::Open;
        const bool live = next == State::Connecting || next == State::Open;
        if (live != wasLive) hub_->liveChanged(live ? +1 : -1);
        state_ = next;
    }
    // Stops the link's thread; then no news of it can come any more, and none waits.
    void finish() {
        link_.reset();
        hub_->drop(this);
        setState(State::Ended);
    }
    beastws::LinkEvents eventsFor();
    void opened();
    void failed(const std::string& error);

    std::shared_ptr<WebSocketHub> hub_;
    WebSocketOptions options_;
    std::unique_ptr<beastws::Link> link_;
    State state_ = State::Idle;
};

void BeastWebSocket::connect(const std::string& url) {
    if (state_ == State::Connecting || state_ == State::Open) return;
    finish();  // the last connection's thread, if any
    setState(State::Connecting);
    const std::optional<WebSocketUrl> parsed = parseWebSocketUrl(url);
    if (!parsed) {
        const std::string error = "'" + url + "' is not a ws:// or wss:// address";
        hub_->handOver(this, [this, error] { failed(error); });
        return;
    }
    link_ = beastws::openLink({*parsed, options_.caFile, waitSeconds_}, eventsFor());
}

beastws::LinkEvents BeastWebSocket::eventsFor() {
    // Called on the link's thread, which ends before this socket does.
    beastws::LinkEvents events;
    events.opened = [this] { hub_->handOver(this, [this] { opened(); }); };
    events.failed = [this](const std::string& error) {
        hub_->handOver(this, [this, error] { failed(error); });
    };
    events.message = [handler = onMessage_, hub = hub_](const std::string& text) {
        if (handler) handler(text);
        hub->stir();
    };
    return events;
}

void BeastWebSocket::opened() {
    if (state_ != State::Connecting) return;
    setState(State::Open);
    link_->startReading();
    // A copy: the handler may destroy this socket.
    if (OpenHandler handler = onOpen_) handler();
}

void BeastWebSocket::failed(const std::string& error) {
    if (state_ != State::Connecting && state_ != State::Open) return;
    setState(State::Ended);
    if (ErrorHandler handler = onError_) handler(error);
}

class BeastWebSockets final : public WebSockets {
public:
    explicit BeastWebSockets(WebSocketOptions options) : options_(std::move(options)) {}
    std::unique_ptr<WebSocket> open() override {
        return std::make_unique<BeastWebSocket>(hub(), options_);
    }

private:
    WebSocketOptions options_;
};
}  // namespace

std::unique_ptr<WebSockets> makeBeastWebSockets(const WebSocketOptions& options) {
    return std::make_unique<BeastWebSockets>(options);
}

}  // namespace engine
