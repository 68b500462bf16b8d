#pragma once

// The node's one connection to the NATS server, and the directory bucket on it. Messages
// for this node's subscriptions arrive on the NATS library's threads and go to one handler,
// which must only hand them on (the relay's own thread does the work).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "servers/relay/cluster/Directory.hpp"

struct __natsConnection;
struct __natsSubscription;
struct __kvStore;
struct __jsCtx;
struct __natsMsg;

namespace relay::cluster {

class NatsLink {
public:
    using Handler = std::function<void(std::string subject, std::string data)>;
    using Subscription = __natsSubscription*;

    // Connects and opens (or makes) the directory bucket; null with `error` set when either
    // fails.
    static std::unique_ptr<NatsLink> connect(const std::string& url, const std::string& name,
                                             Handler handler, std::string& error);
    ~NatsLink();
    NatsLink(const NatsLink&) = delete;
    NatsLink& operator=(const NatsLink&) = delete;

    // Null when the subscription could not be made.
    Subscription subscribe(const std::string& subject);
    void unsubscribe(Subscription subscription);
    void publish(const std::string& subject, std::string_view data);
    // The directory, for one thread at a time: its calls wait for the server's answer.
    KeyValue& directory() { return *directory_; }

private:
    NatsLink() = default;
    static void onMessage(__natsConnection*, __natsSubscription*, __natsMsg* msg, void* closure);

    Handler handler_;
    __natsConnection* connection_ = nullptr;
    __jsCtx* jetStream_ = nullptr;
    __kvStore* bucket_ = nullptr;
    std::unique_ptr<KeyValue> directory_;
};

}  // namespace relay::cluster
