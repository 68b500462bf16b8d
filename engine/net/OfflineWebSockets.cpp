#include "engine/net/OfflineWebSockets.hpp"

#include "engine/net/WebSocketHub.hpp"

namespace engine {

namespace {
class OfflineWebSocket final : public WebSocket {
public:
    explicit OfflineWebSocket(std::shared_ptr<WebSocketHub> hub) : hub_(std::move(hub)) {}
    ~OfflineWebSocket() override { end(); }
    OfflineWebSocket(const OfflineWebSocket&) = delete;
    OfflineWebSocket& operator=(const OfflineWebSocket&) = delete;

    void connect(const std::string&) override {
        if (connecting_) return;
        connecting_ = true;
        hub_->liveChanged(+1);
        hub_->handOver(this, [this] {
            end();
            if (ErrorHandler handler = onError_) handler(OfflineWebSockets::kError);
        });
    }
    void send(const std::string&) override {}
    void close() override { end(); }
    bool isAlive() const override { return false; }

private:
    void end() {
        if (!connecting_) return;
        connecting_ = false;
        hub_->drop(this);
        hub_->liveChanged(-1);
    }

    std::shared_ptr<WebSocketHub> hub_;
    bool connecting_ = false;
};
}  // namespace

std::unique_ptr<WebSocket> OfflineWebSockets::open() {
    return std::make_unique<OfflineWebSocket>(hub());
}

}  // namespace engine
