/*
 * Counts connections in total and by address, and ties each place to a Ticket. admit() raises the
 * counts and hands out a ticket; when that is destroyed or overwritten, it gives its address back
 * to Admission::release(), which lowers them. Moving a ticket passes this duty on, so one
 * admission is released once. The Admission must outlive its tickets.
 */
#include "servers/relay/Admission.hpp"

#include <utility>

namespace relay {

Ticket::Ticket(Ticket&& other) noexcept
    : admission_(std::exchange(other.admission_, nullptr)), address_(std::move(other.address_)) {
}

Ticket& Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        // Overwriting the pointer alone would leave the old place counted for ever.
        release();
        admission_ = std::exchange(other.admission_, nullptr);
        address_ = std::move(other.address_);
    }
    return *this;
}

Ticket::~Ticket() {
    release();
}

void Ticket::release() {
    if (admission_) std::exchange(admission_, nullptr)->release(address_);
}

Admission::Answer Admission::admit(const std::string& address) {
    // Only the accepting thread admits, so the total cannot pass the limit between the check
    // and the increment; other loops only ever lower it.
    if (total_.load(std::memory_order_relaxed) >= maxConnections_) {
        return {Ticket(), Refusal::TooMany};
    }
    if (!address.empty()) {
        std::lock_guard lock(mutex_);
        // A new address starts at 0, and a refusal needs a count of at least 1, so no zero entry
        // stays behind.
        std::size_t& from = perAddress_[address];
        if (maxPerAddress_ > 0 && from >= maxPerAddress_) {
            return {Ticket(), Refusal::TooManyFromAddress};
        }
        ++from;
    }
    total_.fetch_add(1, std::memory_order_relaxed);
    return {Ticket(this, address), Refusal::None};
}

std::size_t Admission::connectionsFrom(const std::string& address) const {
    std::lock_guard lock(mutex_);
    auto found = perAddress_.find(address);
    return found == perAddress_.end() ? 0 : found->second;
}

void Admission::release(const std::string& address) {
    if (!address.empty()) {
        std::lock_guard lock(mutex_);
        auto found = perAddress_.find(address);
        if (found != perAddress_.end() && --found->second == 0) perAddress_.erase(found);
    }
    total_.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace relay
