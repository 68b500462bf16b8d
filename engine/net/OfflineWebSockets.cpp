/*
 * Connecting puts the error handler, wrapped as a failure, on a list the sockets share with their
 * factory, and the next poll calls it. The socket owns the failure and the list only watches it,
 * so closing, reconnecting or destroying the socket cancels an error not yet told.
 */
#include "engine/net/OfflineWebSockets.hpp"

#include <algorithm>
#include <utility>

namespace engine {

class OfflineWebSockets::Socket final : public WebSocket {
public:
    explicit Socket(std::shared_ptr<Failures> failures) : failures_(std::move(failures)) {}

    void connect(const std::string&, Handlers handlers) override {
        failure_ = std::make_shared<std::function<void()>>([error = std::move(handlers.error)] {
            if (error) error(kError);
        });
        failures_->push_back(failure_);
    }
    void send(const std::string&) override {}
    void close() override { failure_.reset(); }
    bool isAlive() const override { return false; }

private:
    std::shared_ptr<Failures> failures_;
    std::shared_ptr<std::function<void()>> failure_;
};

std::unique_ptr<WebSocket> OfflineWebSockets::open(double) {
    return std::make_unique<Socket>(failures_);
}

// Locking keeps a failure alive while it runs, even if its handler destroys the socket.
void OfflineWebSockets::poll() {
    // An error handler may connect again: that attempt fails in the next phase.
    for (auto& weak : std::exchange(*failures_, {}))
        if (auto failure = weak.lock()) (*failure)();
}

// A closed socket's entry stays listed until the next poll but no longer counts.
bool OfflineWebSockets::pending() const {
    return std::any_of(failures_->begin(), failures_->end(),
                       [](const auto& weak) { return !weak.expired(); });
}

}  // namespace engine
