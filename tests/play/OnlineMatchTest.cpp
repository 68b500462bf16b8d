// Whole online matches between real programs: the relay on a free loopback port and headless
// clients that each play their seat through it. Every client of a room must see the same
// moves in the same order, whoever throws, and the match must survive the faults of real
// networks: a host or another player gone, the relay gone, a client that sends garbage.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "RelayProcess.hpp"
#include "cluster/NatsServer.hpp"
#include "support/GarbageClient.hpp"
#include "support/Processes.hpp"

namespace playtest {
namespace {

using Clients = std::vector<std::unique_ptr<Client>>;
using Relay = relaytest::RelayProcess;

std::string urlOf(const Relay& relay) {
    return "ws://127.0.0.1:" + std::to_string(relay.port());
}

// Wall seconds a whole match may take at the test speed, waiting room included.
constexpr double kMatchWall = kLongestMatch / kSpeed + 20;

// Client i connects to relays[i % relays.size()].
Clients startClients(const TempFolder& folder, const std::vector<const Relay*>& relays, int count,
                     const std::string& scene = "GameScene_0") {
    Clients clients;
    for (int i = 0; i < count; ++i) {
        ClientOptions o;
        o.scene = scene;
        o.relayUrl = urlOf(*relays[static_cast<std::size_t>(i) % relays.size()]);
        o.name = "client" + std::to_string(i);
        clients.push_back(std::make_unique<Client>(folder, o));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return clients;
}

Clients startClients(const TempFolder& folder, const Relay& relay, int count,
                     const std::string& scene = "GameScene_0") {
    return startClients(folder, std::vector<const Relay*>{&relay}, count, scene);
}

// The seat a client learned, from its log; -1 until it knows.
int seatOf(const Client& c) {
    auto seats = eventsOf(c.eventLog(), "seated");
    if (seats.empty()) return -1;
    return nlohmann::json::parse(seats.back())["seat"].get<int>();
}

std::size_t turnsSeen(const Client& c) {
    return eventsOf(c.eventLog(), "turn").size();
}

bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// Once every client waits in the room (whichever came first created it and hosts), a rogue
// joins as the fourth, before the host would give that seat to the computer.
std::unique_ptr<GarbageClient> rogueJoins(const Relay& relay, Clients& clients) {
    const bool waiting = waitUntil(
        [&] {
            for (auto& c : clients)
                if (eventsOf(c->eventLog(), "session").size() < 2) return false;
            return true;
        },
        30);
    EXPECT_TRUE(waiting);
    auto rogue = std::make_unique<GarbageClient>(relay.port());
    EXPECT_TRUE(rogue->joined());
    return rogue;
}

// The first move where two lists disagree says more than both whole logs would.
void expectSameList(const std::vector<std::string>& moves, const std::vector<std::string>& first,
                    const std::string& what) {
    EXPECT_EQ(moves.size(), first.size()) << what;
    for (std::size_t k = 0; k < std::min(moves.size(), first.size()); ++k) {
        if (moves[k] == first[k]) continue;
        ADD_FAILURE() << what << " differs at move " << k << ": " << moves[k]
                      << " where the first client has " << first[k];
        break;
    }
}

// Every client in `which` ended well and holds the same moves, a whole match of them.
void expectSameMatch(Clients& clients, const std::vector<std::size_t>& which) {
    for (std::size_t i : which)
        EXPECT_EQ(clients[i]->process().wait(kMatchWall), 0) << "client " << i << ":\n"
                                                             << clients[i]->process().err();
    const Moves first = movesOf(clients[which[0]]->eventLog());
    ASSERT_FALSE(first.inOrder.empty());
    EXPECT_NE(first.inOrder.back().find("\"end\""), std::string::npos) << first.inOrder.back();
    EXPECT_GT(first.inOrder.size(), 40u);
    for (std::size_t i : which) {
        const Moves moves = movesOf(clients[i]->eventLog());
        const std::string client = "client " + std::to_string(i);
        expectSameList(moves.inOrder, first.inOrder, client);
        expectSameList(moves.walksBack, first.walksBack, client + "'s walks back");
    }
}

std::vector<std::size_t> allBut(std::size_t count, std::size_t gone) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < count; ++i)
        if (i != gone) out.push_back(i);
    return out;
}

class FourPeople : public ::testing::TestWithParam<int> {};

TEST_P(FourPeople, FinishAMatchWithTheSameMovesOnEveryClient) {
    TempFolder folder;
    Relay relay;
    ASSERT_GT(relay.port(), 0) << relay.log();
    Clients clients = startClients(folder, relay, 4, "GameScene_" + std::to_string(GetParam()));
    expectSameMatch(clients, {0, 1, 2, 3});
    std::set<int> seats;
    for (auto& c : clients) seats.insert(seatOf(*c));
    EXPECT_EQ(seats, (std::set<int>{0, 1, 2, 3})) << "four people, four seats";
    EXPECT_TRUE(eventsOf(clients[0]->eventLog(), "seat filled").empty()) << "no computer seat";
}

INSTANTIATE_TEST_SUITE_P(EveryMap, FourPeople, ::testing::Values(0, 1, 2));

TEST(OnlineMatch, FourPeopleOnTwoRelayNodesOfOneClusterSeeTheSameMoves) {
    if (relaytest::NatsServer::binary().empty()) {
        if (relaytest::NatsServer::required()) FAIL() << "nats-server is not installed";
        GTEST_SKIP() << "nats-server is not installed (Debian package nats-server)";
    }
    relaytest::NatsServer nats;
    ASSERT_FALSE(nats.url().empty()) << nats.log();
    Relay a({"--nats", nats.url(), "--node-name", "a"});
    Relay b({"--nats", nats.url(), "--node-name", "b"});
    ASSERT_GT(a.port(), 0) << a.log();
    ASSERT_GT(b.port(), 0) << b.log();
    TempFolder folder;
    Clients clients = startClients(folder, {&a, &b}, 4, "GameScene_1");
    expectSameMatch(clients, {0, 1, 2, 3});
    std::set<int> seats;
    for (auto& c : clients) seats.insert(seatOf(*c));
    EXPECT_EQ(seats, (std::set<int>{0, 1, 2, 3})) << "four people, four seats";
    EXPECT_TRUE(eventsOf(clients[0]->eventLog(), "seat filled").empty()) << "no computer seat";
}

TEST(OnlineMatch, TwoPeopleAndTwoComputerSeatsSeeTheSameMoves) {
    TempFolder folder;
    Relay relay;
    ASSERT_GT(relay.port(), 0);
    Clients clients = startClients(folder, relay, 2, "GameScene_2");
    expectSameMatch(clients, {0, 1});
}

TEST(OnlineMatch, OnePersonAloneGetsThreeComputerSeatsAndPlaysToTheEnd) {
    TempFolder folder;
    Relay relay;
    ASSERT_GT(relay.port(), 0);
    Clients clients = startClients(folder, relay, 1);
    EXPECT_EQ(clients[0]->process().wait(kMatchWall), 0) << clients[0]->process().err();
    EXPECT_EQ(eventsOf(clients[0]->eventLog(), "end").size(), 1u);
}

// Kills the client that sits at `seat` once the match has run a few turns; the others finish.
void survivesTheLossOfSeat(int seat) {
    TempFolder folder;
    Relay relay;
    ASSERT_GT(relay.port(), 0);
    Clients clients = startClients(folder, relay, 4, "GameScene_0");
    std::size_t gone = clients.size();
    ASSERT_TRUE(waitUntil(
        [&] {
            for (std::size_t i = 0; i < clients.size(); ++i)
                if (seatOf(*clients[i]) == seat && turnsSeen(*clients[i]) >= 6) gone = i;
            return gone < clients.size();
        },
        120));
    clients[gone]->process().signal(SIGKILL);
    expectSameMatch(clients, allBut(clients.size(), gone));
}

TEST(OnlineFaults, TheHostKilledMidMatchHandsHostingOverAndTheOthersFinish) {
    survivesTheLossOfSeat(0);
}

TEST(OnlineFaults, APlayerKilledMidMatchTimesOutAndTheOthersFinish) {
    survivesTheLossOfSeat(2);
}

TEST(OnlineFaults, TheRelayKilledMidMatchEndsEveryClientWithTheConnectionError) {
    TempFolder folder;
    Relay relay;
    ASSERT_GT(relay.port(), 0);
    Clients clients = startClients(folder, relay, 4, "GameScene_1");
    ASSERT_TRUE(waitUntil([&] { return turnsSeen(*clients[0]) >= 4; }, 120));
    relay.stop(SIGKILL, 10);
    for (auto& c : clients) {
        EXPECT_EQ(c->process().wait(60), 3) << c->process().err();
        EXPECT_NE(c->process().err().find("error in connecting"), std::string::npos)
            << c->process().err();
    }
}

TEST(OnlineFaults, AClientSendingGarbageAndForgedMessagesCrashesNobody) {
    TempFolder folder;
    Relay relay;
    ASSERT_GT(relay.port(), 0);
    Clients clients = startClients(folder, relay, 3, "GameScene_0");
    auto rogue = rogueJoins(relay, clients);
    ASSERT_TRUE(waitUntil([&] { return turnsSeen(*clients[0]) >= 2; }, 60));
    rogue->sendGarbage(400);
    expectSameMatch(clients, {0, 1, 2});
    std::set<int> seats;
    for (auto& c : clients) seats.insert(seatOf(*c));
    EXPECT_EQ(seats.count(0), 1u) << "a game client hosts the room, not the rogue";
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// A message in another seat's name is carried like any other (the relay cannot tell who sits
// where), and may change the match for everybody alike; it must not bring a client down.
TEST(OnlineFaults, ForgedMessagesInOtherSeatsNamesCrashNobody) {
    TempFolder folder;
    Relay relay;
    ASSERT_GT(relay.port(), 0);
    Clients clients = startClients(folder, relay, 3, "GameScene_0");
    auto rogue = rogueJoins(relay, clients);
    ASSERT_TRUE(waitUntil([&] { return turnsSeen(*clients[0]) >= 2; }, 60));
    rogue->sendForgeries(60);
    for (auto& c : clients) {
        const int code = c->process().wait(kMatchWall);
        EXPECT_TRUE(code == 0 || code == 3) << code << "\n" << c->process().err();
    }
}

}  // namespace
}  // namespace playtest
