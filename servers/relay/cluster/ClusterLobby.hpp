#pragma once

// The rooms of a relay that is one node of several, sharing one pool of players through a
// NATS server (see Directory.hpp for how newcomers are matched and what a node's death
// does). A member's every message goes to its room's home node; the home sends the room's
// messages out on the room's subject, and every node with members in the room delivers
// them to its own. So each client hears every message of its room once, in the home's
// order, whichever node it is connected to.
//
// Used from the thread of the one event loop whose io_context it is given; NATS messages and
// the directory's answers are handed to it there. Its members call it and are delivered to
// on that thread too, so a node keeps every connection on that loop (see Serve.cpp); to
// spread a node over several loops, each member's deliveries would have to be posted to the
// member's own loop.

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "servers/relay/Lobby.hpp"
#include "servers/relay/RoomService.hpp"
#include "servers/relay/Settings.hpp"
#include "servers/relay/cluster/Directory.hpp"
#include "servers/relay/cluster/Envelope.hpp"
#include "servers/relay/cluster/HomeRooms.hpp"
#include "servers/relay/cluster/JobThread.hpp"
#include "servers/relay/cluster/Liveness.hpp"
#include "servers/relay/cluster/NatsLink.hpp"

namespace relay {

class ClusterLobby final : public RoomService {
public:
    // Connects to settings.nats; null with `error` set when it cannot.
    static std::unique_ptr<ClusterLobby> start(boost::asio::io_context& io,
                                               const Settings& settings, std::string& error);
    ~ClusterLobby() override;

    void join(const std::shared_ptr<RoomMember>& member,
              const online::CreateRequest& create) override;
    void relay(const RoomMember& from, const SharedText& text) override;
    void closeToNewcomers(const RoomMember& member) override;
    void leave(RoomMember& member) override;
    void clear() override;
    // No heartbeat any more, and nothing new from the other nodes.
    void stop() override;

    const std::string& node() const { return self_; }

private:
    enum class Stage { Matching, Claimed, Seated };
    struct Local {
        std::shared_ptr<RoomMember> member;
        std::string create;  // as the client announced itself
        std::string friendCode;
        Stage stage = Stage::Matching;
        cluster::RoomAddress room;
        // What the member said before its room was known, sent once it is.
        std::vector<std::pair<cluster::Kind, std::string>> early;
    };
    using RoomKey = std::pair<std::string, std::uint64_t>;
    struct Watch {
        cluster::NatsLink::Subscription subscription = nullptr;
        std::unordered_set<std::uint64_t> members;
    };

    ClusterLobby(boost::asio::io_context& io, std::string self);

    void onNats(std::string subject, std::string data);
    void dispatch(const std::string& subject, const std::string& data);
    void onRoomMessage(const RoomKey& key, const cluster::Envelope& out);
    void claim(std::uint64_t member, std::string friendCode,
               std::optional<cluster::RoomAddress> avoid);
    void onClaimed(std::uint64_t member, const cluster::Claim& claim);
    void toHome(const Local& local, std::uint64_t member, cluster::Kind kind, std::string body);
    void watch(const cluster::RoomAddress& room, std::uint64_t member);
    void unwatch(const cluster::RoomAddress& room, std::uint64_t member);
    // Takes the member out and closes its connection: its room cannot go on.
    void lose(std::uint64_t member, const char* why);
    void beat();
    void onNodesLost(const std::vector<std::string>& nodes);

    boost::asio::io_context& io_;
    std::string self_;
    std::atomic<bool> accepting_{true};
    boost::asio::steady_timer heartbeat_;
    cluster::Liveness liveness_;
    cluster::HomeRooms home_;
    std::unique_ptr<cluster::NatsLink> link_;
    cluster::NatsLink::Subscription homeSubscription_ = nullptr;
    cluster::NatsLink::Subscription aliveSubscription_ = nullptr;
    // Every member of this lobby is "seated" for its connection from its "create" on: what
    // it says next is for its room, however long the room takes to be found.
    Room seatedHere_;
    std::unordered_map<std::uint64_t, Local> locals_;
    std::map<RoomKey, Watch> watched_;
    // Owned by the matching thread: the next room this node opens.
    std::uint64_t freshRoom_ = 1;
    // Last, so that it stops (and stops using the link) before anything else goes.
    std::unique_ptr<cluster::JobThread> matching_;
};

}  // namespace relay
