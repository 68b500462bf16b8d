/*
 * Lends connections out under one mutex: a lease takes an idle one or opens another, and its end
 * puts the connection back and wakes one waiter.
 */
#include "servers/backend/PgPool.hpp"

namespace backend {

PgPool::PgPool(std::string address, int size) : address_(std::move(address)), size_(size) {
    idle_.push_back(std::make_unique<PgConnection>(address_));
    open_ = 1;
}

PgPool::Lease PgPool::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    // With a size of 4 and 3 open, one caller may connect; the next waits, as the count rises
    // before the lock is released.
    released_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        std::unique_ptr<PgConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // Connecting takes a while; the others need not wait for it.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<PgConnection>(address_));
    } catch (const StorageError&) {
        lock.lock();
        // Frees the reserved place, so that a waiter can try.
        --open_;
        released_.notify_one();
        throw;
    }
}

void PgPool::giveBack(std::unique_ptr<PgConnection> connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(connection));
    released_.notify_one();
}

}  // namespace backend
