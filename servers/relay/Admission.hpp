#pragma once

// The connection limits that span every event loop: connections at once, and at once from
// one address. Each is checked when a connection is accepted and given back when it ends,
// never per message; the total is an atomic, the per-address counts share a mutex.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace relay {

class Admission;

// A connection's place within the limits, held from its accept to its end (also while it
// moves to another loop); the place comes free when the ticket goes.
class Ticket {
public:
    Ticket() = default;
    Ticket(Admission* admission, std::string address)
        : admission_(admission), address_(std::move(address)) {}
    Ticket(Ticket&& other) noexcept;
    Ticket& operator=(Ticket&& other) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket();

    explicit operator bool() const { return admission_ != nullptr; }

private:
    void release();

    Admission* admission_ = nullptr;
    std::string address_;
};

class Admission {
public:
    // 0 for `maxPerAddress` is no limit per address.
    Admission(int maxConnections, int maxPerAddress)
        : maxConnections_(static_cast<std::size_t>(maxConnections)),
          maxPerAddress_(static_cast<std::size_t>(maxPerAddress)) {}

    enum class Refusal { None, TooMany, TooManyFromAddress };
    struct Answer {
        Ticket ticket;  // empty when refused
        Refusal refusal = Refusal::None;
    };
    // An empty `address` (the relay's own machine, see Listener) counts only towards the
    // total.
    Answer admit(const std::string& address);

    std::size_t connections() const { return total_.load(std::memory_order_relaxed); }
    std::size_t connectionsFrom(const std::string& address) const;

private:
    friend class Ticket;
    void release(const std::string& address);

    const std::size_t maxConnections_;
    const std::size_t maxPerAddress_;
    std::atomic<std::size_t> total_{0};
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> perAddress_;
};

}  // namespace relay
