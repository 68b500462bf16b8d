/*
 * Ties a request handle, and the awaiter a routine suspends on, to one shared transfer. The handle
 * abandons an unfinished transfer when it is destroyed or assigned over; the awaiter holds its own
 * reference and only withdraws its waiter. Without a transfer both count as done, with a failed
 * result.
 */
#include "engine/net/HttpRequest.hpp"

#include <utility>

namespace engine {

namespace {
const HttpResult& noRequest() {
    static const HttpResult result{false, "", "no request"};
    return result;
}
}  // namespace

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    // Assigning a handle to itself would otherwise abandon its own request.
    if (this != &other) {
        abandon();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    abandon();
}

void HttpRequest::abandon() {
    if (transfer_ && !transfer_->finished()) transfer_->abandon();
    transfer_.reset();
}

void HttpRequest::detach() {
    // Letting go without abandon() leaves the transfer running, and the destructor then finds
    // nothing to drop.
    transfer_.reset();
}

bool HttpRequest::done() const {
    return !transfer_ || transfer_->finished();
}

const HttpResult& HttpRequest::result() const {
    return transfer_ ? transfer_->result() : noRequest();
}

HttpRequest::Awaiter HttpRequest::operator co_await() const {
    return Awaiter(transfer_);
}

HttpRequest::Awaiter::~Awaiter() {
    if (transfer_ && !transfer_->finished()) transfer_->dropWaiter();
}

bool HttpRequest::Awaiter::await_ready() const noexcept {
    return !transfer_ || transfer_->finished();
}

// Runs only after await_ready returned false, so transfer_ is not null here.
void HttpRequest::Awaiter::await_suspend(Routine::Handle h) noexcept {
    transfer_->setWaiter(RoutineWaker::suspend(h));
}

HttpResult HttpRequest::Awaiter::await_resume() const {
    return transfer_ ? transfer_->result() : noRequest();
}

}  // namespace engine
