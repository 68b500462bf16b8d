/*
 * Lends out idle connections and opens a new one when none is idle, so the pool grows to the
 * highest number of loans held at once.
 */
#include "servers/backend/ReadConnections.hpp"

namespace backend {

ReadConnections::Loan ReadConnections::borrow() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Database> db = std::move(idle_.back());
            idle_.pop_back();
            return Loan(*this, std::move(db));
        }
    }
    // Opened outside the lock, so a slow open holds up no other thread.
    return Loan(*this, std::make_unique<Database>(path_, Database::Use::ReadOnly));
}

void ReadConnections::giveBack(std::unique_ptr<Database> db) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(db));
}

}  // namespace backend
