#include "servers/relay/cluster/NatsLink.hpp"

#include <nats/nats.h>

#include <chrono>
#include <thread>

namespace relay::cluster {

namespace {

constexpr const char* kBucket = "dicerace_rooms";
// An entry outlives any room waiting for players (the game falls back to a local match after
// 30 seconds); a friend code nobody used for this long starts from no entry again.
constexpr std::int64_t kEntryLifeNanoseconds = 600LL * 1000 * 1000 * 1000;
constexpr std::int64_t kDirectoryWaitMilliseconds = 2000;
constexpr std::int64_t kDrainMilliseconds = 1000;

std::string lastError(natsStatus status) {
    const char* text = nats_GetLastError(nullptr);
    return text && *text ? text : natsStatus_GetText(status);
}

class BucketStore final : public KeyValue {
public:
    explicit BucketStore(kvStore* bucket) : bucket_(bucket) {}

    Read get(const std::string& key) override {
        kvEntry* entry = nullptr;
        natsStatus s = kvStore_Get(&entry, bucket_, key.c_str());
        if (s == NATS_NOT_FOUND) return {true, false, {}, 0};
        if (s != NATS_OK) return {};
        Read read{true, true,
                  std::string(static_cast<const char*>(kvEntry_Value(entry)),
                              static_cast<std::size_t>(kvEntry_ValueLen(entry))),
                  kvEntry_Revision(entry)};
        kvEntry_Destroy(entry);
        return read;
    }

    Write create(const std::string& key, const std::string& value) override {
        return written(kvStore_Create(nullptr, bucket_, key.c_str(), value.data(),
                                      static_cast<int>(value.size())));
    }

    Write update(const std::string& key, const std::string& value,
                 std::uint64_t revision) override {
        return written(kvStore_Update(nullptr, bucket_, key.c_str(), value.data(),
                                      static_cast<int>(value.size()), revision));
    }

private:
    // The server refuses a write whose expected revision is not the last one with an API
    // error, which the library reports as NATS_ERR; anything else is a failed exchange.
    static Write written(natsStatus s) {
        if (s == NATS_OK) return Write::Done;
        return s == NATS_ERR ? Write::Conflict : Write::Failed;
    }

    kvStore* bucket_;
};

bool openBucket(jsCtx* js, kvStore** bucket, std::string& error) {
    if (js_KeyValue(bucket, js, kBucket) == NATS_OK) return true;
    kvConfig config;
    kvConfig_Init(&config);
    config.Bucket = kBucket;
    config.History = 1;
    config.TTL = kEntryLifeNanoseconds;
    config.StorageType = js_MemoryStorage;
    natsStatus s = js_CreateKeyValue(bucket, js, &config);
    // Another node may have made it in between.
    if (s != NATS_OK) s = js_KeyValue(bucket, js, kBucket);
    if (s == NATS_OK) return true;
    error = "cannot open the room directory (is JetStream on, nats-server -js?): " + lastError(s);
    return false;
}

}  // namespace

std::unique_ptr<NatsLink> NatsLink::connect(const std::string& url, const std::string& name,
                                            Handler handler, std::string& error) {
    std::unique_ptr<NatsLink> link(new NatsLink());
    link->handler_ = std::move(handler);
    natsOptions* options = nullptr;
    natsStatus s = natsOptions_Create(&options);
    if (s == NATS_OK) s = natsOptions_SetURL(options, url.c_str());
    if (s == NATS_OK) s = natsOptions_SetName(options, name.c_str());
    // One pool of threads delivers for every subscription (a room is one), not a thread each.
    if (s == NATS_OK) s = natsOptions_UseGlobalMessageDelivery(options, true);
    if (s == NATS_OK) s = natsOptions_SetMaxReconnect(options, -1);
    // A room's message crosses the server twice (to the home, and out to the nodes); the
    // library's buffering would hold each crossing up for its flusher.
    if (s == NATS_OK) s = natsOptions_SetSendAsap(options, true);
    if (s == NATS_OK) s = natsConnection_Connect(&link->connection_, options);
    natsOptions_Destroy(options);
    if (s != NATS_OK) {
        error = "cannot reach NATS at " + url + ": " + lastError(s);
        return nullptr;
    }
    jsOptions js;
    jsOptions_Init(&js);
    js.Wait = kDirectoryWaitMilliseconds;
    s = natsConnection_JetStream(&link->jetStream_, link->connection_, &js);
    if (s != NATS_OK) {
        error = "cannot use JetStream: " + lastError(s);
        return nullptr;
    }
    if (!openBucket(link->jetStream_, &link->bucket_, error)) return nullptr;
    link->directory_ = std::make_unique<BucketStore>(link->bucket_);
    return link;
}

NatsLink::~NatsLink() {
    directory_.reset();
    if (bucket_) kvStore_Destroy(bucket_);
    if (jetStream_) jsCtx_Destroy(jetStream_);
    if (connection_) {
        // As a subscription's, the connection's messages on their way are handed out first.
        if (natsConnection_DrainTimeout(connection_, kDrainMilliseconds) == NATS_OK) {
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::milliseconds(kDrainMilliseconds + 500);
            while (!natsConnection_IsClosed(connection_) &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        natsConnection_Close(connection_);
        natsConnection_Destroy(connection_);
    }
    // Waits for the library's threads, so that no message reaches the handler after this.
    nats_CloseAndWait(2000);
}

void NatsLink::onMessage(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
    auto* link = static_cast<NatsLink*>(closure);
    std::string subject = natsMsg_GetSubject(msg);
    std::string data(natsMsg_GetData(msg), static_cast<std::size_t>(natsMsg_GetDataLength(msg)));
    natsMsg_Destroy(msg);
    link->handler_(std::move(subject), std::move(data));
}

NatsLink::Subscription NatsLink::subscribe(const std::string& subject) {
    natsSubscription* sub = nullptr;
    if (natsConnection_Subscribe(&sub, connection_, subject.c_str(), &NatsLink::onMessage, this) !=
        NATS_OK) {
        return nullptr;
    }
    // A busy room must not lose messages to the library's default pending limit: the relay
    // takes them off at once, and its clients' own limits bound what a room sends.
    natsSubscription_SetPendingLimits(sub, -1, -1);
    return sub;
}

void NatsLink::unsubscribe(Subscription sub) {
    if (!sub) return;
    // Drained rather than cut off: messages already on their way still go through the
    // handler (which lets them go), where unsubscribing would leave them to no one.
    natsSubscription_Drain(sub);
    natsSubscription_Destroy(sub);
}

void NatsLink::publish(const std::string& subject, std::string_view data) {
    natsConnection_Publish(connection_, subject.c_str(), data.data(),
                           static_cast<int>(data.size()));
}

}  // namespace relay::cluster
