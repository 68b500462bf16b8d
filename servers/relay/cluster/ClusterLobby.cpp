/*
 * Seats this node's players in rooms that may live on another node, and carries messages to and
 * from those rooms. A newcomer goes from join() to a claim on the matching thread, back to the
 * event loop in onClaimed(), and out as a Join to the room's home. The home's answer comes in
 * through onNats(), dispatch() and onRoomMessage(), which seats the member. Rooms opened here are
 * run by home_, and local members reach it over the same subjects as remote ones. locals_ and
 * watched_ belong to the event loop, freshRoom_ to the matching thread.
 */
#include "servers/relay/cluster/ClusterLobby.hpp"

#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdio>
#include <random>

#include "servers/relay/Log.hpp"

namespace relay {

namespace net = boost::asio;
using cluster::Envelope;
using cluster::Kind;
using cluster::RoomAddress;

namespace {

// beat() also sweeps for silent nodes at this pace, so a silence is noticed up to one beat after
// it passes kDeadAfter.
constexpr auto kHeartbeat = std::chrono::milliseconds(200);
// Several heartbeats missed in a row: a node this quiet is gone.
constexpr auto kDeadAfter = std::chrono::milliseconds(1500);
constexpr std::string_view kHomePrefix = "dicerace.home.";
constexpr std::string_view kRoomPrefix = "dicerace.room.";
constexpr std::string_view kAlivePrefix = "dicerace.alive.";

std::string homeSubject(const std::string& node) {
    return std::string(kHomePrefix) + node;
}

// Room 7 of home "a-0000002a" gets "dicerace.room.a-0000002a.7"; dispatch() relies on the number
// coming last, after the final dot.
std::string roomSubject(const std::string& home, std::uint64_t room) {
    return std::string(kRoomPrefix) + home + "." + std::to_string(room);
}

// The node's name for this run: a node that restarts is a new node to the others.
std::string nodeId(const std::string& name) {
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    return name + "-" + suffix;
}

const SharedText& roomCreated() {
    static const SharedText text = std::make_shared<const std::string>("RoomCreated");
    return text;
}

// %llu needs exactly this type, while std::uint64_t is unsigned long on some platforms.
unsigned long long n(std::uint64_t number) {
    return static_cast<unsigned long long>(number);
}

}  // namespace

// The two callbacks given to home_ use link_ and matching_, which are still null here. start()
// fills both in before the event loop can hand home_ a message.
ClusterLobby::ClusterLobby(net::io_context& io, std::string self)
    : io_(io),
      self_(std::move(self)),
      heartbeat_(io),
      liveness_(kDeadAfter),
      home_(
          [this](std::uint64_t room, const Envelope& out) {
              link_->publish(roomSubject(self_, room), cluster::encode(out));
          },
          [this](const std::string& friendCode, std::uint64_t room) {
              // Directory writes run on the matching thread, as claims do, so the event loop does
              // not wait for the store.
              matching_->post([this, friendCode, room] {
                  cluster::closeInDirectory(link_->directory(), friendCode, {self_, room});
              });
          }) {
}

std::unique_ptr<ClusterLobby> ClusterLobby::start(net::io_context& io, const Settings& settings,
                                                  std::string& error) {
    std::unique_ptr<ClusterLobby> lobby(new ClusterLobby(io, nodeId(settings.nodeName)));
    ClusterLobby* self = lobby.get();
    lobby->link_ = cluster::NatsLink::connect(
        settings.nats, lobby->self_,
        [self](std::string subject, std::string data) {
            self->onNats(std::move(subject), std::move(data));
        },
        error);
    // The destructor copes with a lobby that has no link yet, so an early return needs no cleanup
    // of its own.
    if (!lobby->link_) return nullptr;
    lobby->homeSubscription_ = lobby->link_->subscribe(homeSubject(lobby->self_));
    lobby->aliveSubscription_ = lobby->link_->subscribe(std::string(kAlivePrefix) + "*");
    if (!lobby->homeSubscription_ || !lobby->aliveSubscription_) {
        error = "cannot subscribe to the cluster's subjects";
        return nullptr;
    }
    lobby->matching_ = std::make_unique<cluster::JobThread>();
    // The first beat goes out after the subscriptions and the matching thread exist, so a node
    // that others see alive can already take joins.
    lobby->beat();
    std::fprintf(stderr, "dicerace-relay: node %s of the cluster at %s\n", lobby->self_.c_str(),
                 settings.nats.c_str());
    return lobby;
}

ClusterLobby::~ClusterLobby() {
    // The order matters: matching jobs use link_, so their thread ends first. The subscriptions
    // are then given back while the link still exists, and the link goes last.
    accepting_ = false;
    matching_.reset();
    if (link_) {
        for (auto& [key, w] : watched_) link_->unsubscribe(w.subscription);
        link_->unsubscribe(homeSubscription_);
        link_->unsubscribe(aliveSubscription_);
    }
    watched_.clear();
    link_.reset();
}

void ClusterLobby::onNats(std::string subject, std::string data) {
    // On a NATS thread: everything is done on the relay's.
    if (!accepting_) return;
    net::post(io_, [this, subject = std::move(subject), data = std::move(data)] {
        // Checked a second time because stop() may have run between the post and this call.
        if (accepting_) dispatch(subject, data);
    });
}

void ClusterLobby::dispatch(const std::string& subject, const std::string& data) {
    std::string_view s = subject;
    if (s.starts_with(kAlivePrefix)) {
        s.remove_prefix(kAlivePrefix.size());
        // The wildcard subscription covers this node's own beats as well, and it does not watch
        // itself.
        if (s != self_) liveness_.heard(std::string(s));
        return;
    }
    std::optional<Envelope> envelope = cluster::decode(data);
    if (!envelope) {
        logWarning("a cluster message on %s that this node cannot read", subject.c_str());
        return;
    }
    if (s.starts_with(kHomePrefix)) return home_.handle(*envelope);
    s.remove_prefix(kRoomPrefix.size());
    // The search runs from the end because a node's name may itself contain dots:
    // "eu.a-0000002a.7" gives the home "eu.a-0000002a". The room number is taken from the
    // envelope.
    std::size_t dot = s.rfind('.');
    if (dot == std::string_view::npos) return;
    onRoomMessage({std::string(s.substr(0, dot)), envelope->room}, *envelope);
}

// Handles what a home sends on a room's subject: a text for all of the room, or an answer to one
// member's Join. A message that arrives after the last local member left finds no watch and is
// dropped.
void ClusterLobby::onRoomMessage(const RoomKey& key, const Envelope& out) {
    auto watched = watched_.find(key);
    if (watched == watched_.end()) return;
    if (out.kind == Kind::All) {
        auto text = std::make_shared<const std::string>(out.body);
        for (std::uint64_t m : watched->second.members) {
            auto local = locals_.find(m);
            // A member that is only Claimed hears nothing yet. What the home sequenced before its
            // Seated or Opened belongs to the time before it joined.
            if (local != locals_.end() && local->second.stage == Stage::Seated) {
                local->second.member->deliver(text);
            }
        }
        return;
    }
    // Every node watching the room gets this answer. Member numbers are counted per node, so
    // member 3 here and member 3 elsewhere are told apart only by the node.
    if (out.node != self_) return;
    auto local = locals_.find(out.member);
    // Only a member still waiting on this very room may be moved on; an answer for a room it no
    // longer waits for is ignored.
    if (local == locals_.end() || local->second.stage != Stage::Claimed ||
        !(local->second.room == RoomAddress{key.first, key.second})) {
        return;
    }
    Local& l = local->second;
    if (out.kind == Kind::Refused) {
        // The room closed before this newcomer reached its home: look again, past it.
        RoomAddress refused = l.room;
        unwatch(refused, out.member);
        l.stage = Stage::Matching;
        claim(out.member, l.friendCode, refused);
        return;
    }
    l.stage = Stage::Seated;
    // A member that joined an existing room gets nothing here, since the home sends the room list
    // to everyone right after Seated.
    if (out.kind == Kind::Opened) l.member->deliver(roomCreated());
}

// Registers the member before any seat is known. A member that already has a room is left as it
// is, so a repeated "create" takes no second seat.
void ClusterLobby::join(const std::shared_ptr<RoomMember>& member,
                        const online::CreateRequest& create) {
    if (member->room_) return;
    member->room_ = &seatedHere_;
    Local local;
    local.member = member;
    local.create = online::buildCreate(create);
    local.friendCode = create.friendRoomCode;
    locals_.emplace(member->number(), std::move(local));
    claim(member->number(), create.friendRoomCode, std::nullopt);
}

// Runs the claim on the matching thread and posts the result back. The friend code and the number
// travel by value, because the member may leave while the job waits.
void ClusterLobby::claim(std::uint64_t member, std::string friendCode,
                         std::optional<RoomAddress> avoid) {
    matching_->post([this, member, friendCode = std::move(friendCode), avoid] {
        cluster::ClaimRequest request{
            friendCode, {self_, freshRoom_}, avoid, [this](const std::string& node) {
                return node == self_ || liveness_.alive(node);
            }};
        cluster::Claim claim = cluster::claimSeat(link_->directory(), request);
        // The number is used up only when the room was really opened. If room 5 was offered but
        // the newcomer got a seat elsewhere, the next claim offers 5 again. Claims run one after
        // another, so two of them never offer the same number at once.
        if (claim.ok && claim.opened) ++freshRoom_;
        net::post(io_, [this, member, claim] { onClaimed(member, claim); });
    });
}

void ClusterLobby::onClaimed(std::uint64_t member, const cluster::Claim& claim) {
    auto found = locals_.find(member);
    // A newcomer gone before its seat came: the seat stays counted, and its room fills
    // with one person fewer.
    if (found == locals_.end()) return;
    if (!claim.ok) return lose(member, "the room directory did not answer");
    Local& local = found->second;
    local.room = claim.room;
    local.stage = Stage::Claimed;
    if (claim.room.home != self_) liveness_.expect(claim.room.home);
    // Subscribed before the join goes out on the same connection, so the server knows of
    // this node's interest before the home answers.
    watch(claim.room, member);
    // The Join must be published before the early messages, as the home ignores senders without a
    // seat. local.create is copied, not moved, because a refusal sends it again to another room.
    toHome(local, member, Kind::Join, local.create);
    for (auto& [kind, body] : local.early) toHome(local, member, kind, std::move(body));
    local.early.clear();
}

void ClusterLobby::toHome(const Local& local, std::uint64_t member, Kind kind, std::string body) {
    Envelope in{kind, local.room.number, self_, member, std::move(body)};
    link_->publish(homeSubject(local.room.home), cluster::encode(in));
}

// Passes a member's text to its room's home, or keeps it while the room is being looked for. A
// Claimed member need not wait for its seat, since its Join has already gone out ahead on the same
// connection.
void ClusterLobby::relay(const RoomMember& from, const SharedText& text) {
    auto found = locals_.find(from.number());
    if (found == locals_.end()) return;
    Local& local = found->second;
    if (local.stage == Stage::Matching) {
        local.early.emplace_back(Kind::Text, *text);
        return;
    }
    toHome(local, from.number(), Kind::Text, *text);
}

void ClusterLobby::closeToNewcomers(const RoomMember& member) {
    auto found = locals_.find(member.number());
    if (found == locals_.end()) return;
    Local& local = found->second;
    if (local.stage == Stage::Matching) {
        // Queued with the texts, so the home sees the close at the point where the member said it.
        local.early.emplace_back(Kind::Full, std::string());
        return;
    }
    toHome(local, member.number(), Kind::Full, {});
}

void ClusterLobby::leave(RoomMember& member) {
    auto found = locals_.find(member.number());
    if (found == locals_.end()) return;
    member.room_ = nullptr;
    Local& local = found->second;
    // While Matching, no home holds a seat for this member, so there is nobody to tell. A claim
    // still under way finds no entry in onClaimed() and stops there.
    if (local.stage != Stage::Matching) {
        toHome(local, member.number(), Kind::Leave, {});
        unwatch(local.room, member.number());
    }
    // The entry may hold the last reference to the member: nothing reads it after this.
    locals_.erase(found);
}

void ClusterLobby::lose(std::uint64_t member, const char* why) {
    auto found = locals_.find(member);
    if (found == locals_.end()) return;
    // This copy keeps the member alive once its entry is erased. The entry goes before roomLost()
    // is called, so a leave() that follows from it finds nothing and does nothing.
    std::shared_ptr<RoomMember> gone = found->second.member;
    if (found->second.stage != Stage::Matching) unwatch(found->second.room, member);
    locals_.erase(found);
    gone->room_ = nullptr;
    logWarning("connection %llu loses its room: %s", n(member), why);
    gone->roomLost();
}

// Members of this node in the same room share one subscription: the first makes it, later ones
// only add their number, and unwatch() gives it back with the last.
void ClusterLobby::watch(const RoomAddress& room, std::uint64_t member) {
    Watch& w = watched_[{room.home, room.number}];
    if (!w.subscription) w.subscription = link_->subscribe(roomSubject(room.home, room.number));
    w.members.insert(member);
}

void ClusterLobby::unwatch(const RoomAddress& room, std::uint64_t member) {
    auto found = watched_.find({room.home, room.number});
    if (found == watched_.end()) return;
    found->second.members.erase(member);
    if (!found->second.members.empty()) return;
    link_->unsubscribe(found->second.subscription);
    watched_.erase(found);
}

void ClusterLobby::beat() {
    link_->publish(std::string(kAlivePrefix) + self_, {});
    std::vector<std::string> lost = liveness_.sweep();
    if (!lost.empty()) onNodesLost(lost);
    heartbeat_.expires_after(kHeartbeat);
    heartbeat_.async_wait([this](boost::system::error_code ec) {
        // Destroying or cancelling the timer runs this handler with ec set. The test of ec comes
        // first, so `this` is not touched in that case.
        if (!ec && accepting_) beat();
    });
}

void ClusterLobby::onNodesLost(const std::vector<std::string>& nodes) {
    for (const std::string& node : nodes) {
        logWarning("node %s is gone (no heartbeat for %lld ms)", node.c_str(),
                   static_cast<long long>(kDeadAfter.count()));
        home_.nodeLost(node);
        // Collected first, because lose() erases from locals_ and would invalidate the loop's
        // iterator. Members still Matching are passed over: they hold no seat, and their room
        // field may name one that refused them.
        std::vector<std::uint64_t> stranded;
        for (const auto& [number, local] : locals_) {
            if (local.stage != Stage::Matching && local.room.home == node) {
                stranded.push_back(number);
            }
        }
        for (std::uint64_t m : stranded) lose(m, "the node that kept its room is gone");
    }
}

void ClusterLobby::clear() {
    // Cleared before the entries go, since an entry may hold the last reference to its member.
    for (auto& [number, local] : locals_) local.member->room_ = nullptr;
    locals_.clear();
    for (auto& [key, w] : watched_) link_->unsubscribe(w.subscription);
    watched_.clear();
}

void ClusterLobby::stop() {
    // Set before the cancel, so a beat whose handler is already queued does not arm the timer
    // again.
    accepting_ = false;
    heartbeat_.cancel();
}

}  // namespace relay

// The entry of the cluster module (see Loader.hpp).
extern "C" relay::RoomService* dicerace_relay_cluster_start(boost::asio::io_context& io,
                                                            const relay::Settings& settings,
                                                            std::string& error) {
    // The caller owns the returned object; null means that start() failed and filled in `error`.
    return relay::ClusterLobby::start(io, settings, error).release();
}
