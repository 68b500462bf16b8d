// Relay nodes sharing one pool of players through a real nats-server on loopback.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "NatsServer.hpp"
#include "RelayFixture.hpp"

namespace relaytest {
namespace {

constexpr std::size_t kNodes = 2;
// Asked of every node: a node runs its rooms on one loop however many it is given.
constexpr const char* kThreads = "4";

class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (NatsServer::binary().empty()) {
            if (NatsServer::required()) FAIL() << "nats-server is not installed";
            GTEST_SKIP() << "nats-server is not installed (Debian package nats-server)";
        }
        nats_ = std::make_unique<NatsServer>();
        ASSERT_FALSE(nats_->url().empty()) << nats_->log();
        for (std::size_t k = 0; k < kNodes; ++k) {
            nodes_.push_back(std::make_unique<RelayProcess>(std::vector<std::string>{
                "--nats", nats_->url(), "--node-name", std::string(1, static_cast<char>('a' + k)),
                "--threads", kThreads}));
            ASSERT_GT(nodes_.back()->port(), 0) << nodes_.back()->log();
        }
    }

    void TearDown() override {
        // Every node still up stops cleanly (under the sanitizers: with nothing to report).
        for (auto& node : nodes_) {
            if (node->pid() > 0) {
                EXPECT_EQ(node->stop(SIGTERM, 10), 0) << node->log();
            }
        }
        if (HasFailure()) {
            for (auto& node : nodes_) ADD_FAILURE() << "node log:\n" << node->log();
        }
    }

    TestClient& connect(std::size_t node) {
        clients_.push_back(std::make_unique<TestClient>(nodes_.at(node)->port()));
        EXPECT_TRUE(clients_.back()->opened());
        return *clients_.back();
    }

    TestClient& announce(std::size_t node, const Player& p) {
        TestClient& c = connect(node);
        EXPECT_TRUE(c.send(createText(p)));
        return c;
    }

    // Players join one by one, player k on node nodeOf[k]; every join is checked at every
    // client of the room, as on one relay.
    std::vector<TestClient*> fullRoom(const std::vector<Player>& players,
                                      const std::vector<std::size_t>& nodeOf) {
        std::vector<TestClient*> room;
        for (std::size_t k = 0; k < players.size(); ++k) {
            room.push_back(&announce(nodeOf[k], players[k]));
            if (k == 0) {
                EXPECT_EQ(room[0]->receive(5), "RoomCreated");
                continue;
            }
            std::vector<Player> joined(players.begin(), players.begin() + k + 1);
            for (TestClient* c : room) {
                std::optional<std::string> list = c->receive(5);
                EXPECT_TRUE(list && roomListFields(*list) == expectedRoomList(joined))
                    << list.value_or("(nothing)");
            }
        }
        return room;
    }

    static bool hearsNothing(TestClient& client, double seconds = 0.3) {
        std::optional<std::string> text = client.receive(seconds);
        EXPECT_FALSE(text) << *text;
        return !text;
    }

    // Everything each client hears until `settled` says it is enough (or 10 s went by), and
    // then until all of them are quiet for a while, so that a message too many shows.
    using Heard = std::vector<std::vector<std::string>>;
    static Heard drain(const std::vector<TestClient*>& clients,
                       const std::function<bool(const Heard&)>& settled) {
        Heard heard(clients.size());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool waiting = true;
        for (int quietRounds = 0; quietRounds < 8;) {
            bool any = false;
            for (std::size_t k = 0; k < clients.size(); ++k) {
                while (std::optional<std::string> text = clients[k]->receive(0.01)) {
                    heard[k].push_back(*text);
                    any = true;
                }
            }
            if (waiting) {
                waiting = !settled(heard) && std::chrono::steady_clock::now() < deadline;
                continue;
            }
            quietRounds = any ? 0 : quietRounds + 1;
        }
        return heard;
    }

    std::unique_ptr<NatsServer> nats_;
    std::vector<std::unique_ptr<RelayProcess>> nodes_;
    std::vector<std::unique_ptr<TestClient>> clients_;
};

// The libraries a process has loaded, as /proc lists them.
std::string mappedFiles(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ClusterTest, OnlyANodeOfAClusterLoadsTheNatsLibrary) {
    RelayProcess alone;
    ASSERT_GT(alone.port(), 0) << alone.log();
    EXPECT_EQ(mappedFiles(alone.pid()).find("libnats"), std::string::npos);
    EXPECT_NE(mappedFiles(nodes_[0]->pid()).find("libnats"), std::string::npos);
}

TEST_F(ClusterTest, ANodeGivenSeveralEventLoopsSaysItRunsOnOne) {
    for (auto& node : nodes_) {
        EXPECT_TRUE(node->logShows(std::string("a node of a cluster runs on one event loop "
                                               "(--threads ") +
                                   kThreads + " does not apply)"))
            << node->log();
    }
}

TEST_F(ClusterTest, PlayersOnTwoNodesShareOneRoomAndHearEveryMessageOnceInOneOrder) {
    std::vector<TestClient*> room =
        fullRoom({player(0), player(1), player(2), player(3)}, {0, 1, 0, 1});
    ASSERT_EQ(room.size(), 4u);
    // All four send at once, interleaved, so the home sees messages from both nodes mixed.
    constexpr int kEach = 40;
    for (int i = 0; i < kEach; ++i) {
        for (std::size_t seat = 0; seat < room.size(); ++seat) {
            ASSERT_TRUE(room[seat]->send("g#" + std::to_string(seat) + "#" + std::to_string(i)));
        }
    }
    std::vector<std::vector<std::string>> heard;
    for (TestClient* c : room) heard.push_back(c->receiveMany(kEach * room.size(), 5));
    for (std::size_t seat = 0; seat < room.size(); ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        ASSERT_EQ(heard[seat].size(), kEach * room.size());
        EXPECT_EQ(heard[seat], heard[0]);  // one order for all
        // Each sender's messages in the order it sent them, each once.
        std::map<char, int> next;
        for (const std::string& text : heard[seat]) {
            EXPECT_EQ(text, "g#" + std::string(1, text[2]) + "#" + std::to_string(next[text[2]]++));
        }
        hearsNothing(*room[seat]);
    }
}

// The room's home guards its seats for clients on every node: a client of the other node
// cannot speak for a seat it does not hold, nor declare a present player lost.
TEST_F(ClusterTest, AMessageForAnotherPlayersSeatReachesNobodyOnEitherNode) {
    std::vector<TestClient*> room =
        fullRoom({player(0), player(1), player(2), player(3)}, {0, 1, 0, 1});
    ASSERT_EQ(room.size(), 4u);
    const std::vector<std::string> seating = {
        "usr_1#name-0#name-1#10#11#40#41#id-0#id-1",
        "usr_2#name-0#name-1#name-2#10#11#12#40#41#42#id-0#id-1#id-2",
        "usr_3#name-0#name-1#name-2#name-3#10#11#12#13#40#41#42#43#id-0#id-1#id-2#id-3",
        "sg#0#0#0"};
    for (const std::string& text : seating) {
        ASSERT_TRUE(room[0]->send(text));
        for (TestClient* c : room) EXPECT_EQ(c->receive(5), text);
    }
    // Seat 3 (on the other node) forges for seat 1 on its own node and seat 0 at the home,
    // and declares seat 2 lost; then seat 1 speaks for itself.
    for (const char* forged : {"g#1#7", "dfp#0#6#1#1", "lfw#2"}) {
        ASSERT_TRUE(room[3]->send(forged));
    }
    ASSERT_TRUE(room[1]->send("g#1#7"));
    for (TestClient* c : room) {
        EXPECT_EQ(c->receive(5), "g#1#7");
        hearsNothing(*c);
    }
    EXPECT_TRUE(nodes_[0]->logShows("dropped a lfw that is not its to send"));
    // Once seat 2's player has gone, its seat may be declared lost.
    room[2]->close();
    ASSERT_TRUE(nodes_[0]->logShows("leaves room", 5));
    ASSERT_TRUE(room[3]->send("lfw#2"));
    for (std::size_t s : {0u, 1u, 3u}) EXPECT_EQ(room[s]->receive(5), "lfw#2") << "seat " << s;
}

TEST_F(ClusterTest, ConcurrentJoinsOfOneCodeOnBothNodesFillOneRoomOfFourAndNoMore) {
    constexpr int kRounds = 25;
    constexpr std::size_t kPlayers = 5;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string code = "round-" + std::to_string(round);
        std::vector<TestClient*> clients;
        for (std::size_t k = 0; k < kPlayers; ++k)
            clients.push_back(&connect((k + round) % kNodes));
        // Connected first, then announced as close together as can be.
        for (std::size_t k = 0; k < kPlayers; ++k) {
            ASSERT_TRUE(clients[k]->send(createText(player(static_cast<int>(k), code))));
        }
        // Settled: four have the list of four, and the fifth heard something.
        Heard heard = drain(clients, [](const Heard& h) {
            int four = 0, other = 0;
            for (const auto& texts : h) {
                if (texts.empty()) continue;
                (texts.back().rfind("Users&RoomInd4#", 0) == 0 ? four : other) += 1;
            }
            return four == 4 && other == 1;
        });
        // Four in one room: each heard the lists from its own join on, the last of them the
        // same list of four; the fifth opened a room of its own and heard nothing else.
        std::multiset<std::size_t> counts;
        std::set<std::string> lastLists;
        int alone = 0;
        for (const auto& h : heard) {
            ASSERT_FALSE(h.empty());
            if (h == std::vector<std::string>{"RoomCreated"}) {
                ++alone;
                continue;
            }
            counts.insert(h.size());
            lastLists.insert(h.back());
            EXPECT_EQ(h.back().rfind("Users&RoomInd4#", 0), 0u) << h.back();
        }
        EXPECT_EQ(alone, 1);
        EXPECT_EQ(counts, (std::multiset<std::size_t>{1, 2, 3, 4}));
        EXPECT_EQ(lastLists.size(), 1u);
        for (TestClient* c : clients) c->close();
    }
}

TEST_F(ClusterTest, ANewcomerFromAnotherNodeAsTheRoomClosesEitherMadeItInOrOpensARoom) {
    // The home closes its room at once, the directory entry a moment later: a newcomer who
    // claims a seat from the entry in between is refused by the home and must look again.
    // Sent from two connections at once, the closing and the join reach the home in either
    // order; whichever came first, everybody must agree on it.
    for (const char* closing : {"xfull", "left"}) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(std::string(closing) + ", round " + std::to_string(round));
            const std::string code = std::string(closing) + std::to_string(round);
            const std::vector<Player> players = {player(0, code), player(1, code), player(2, code)};
            std::vector<TestClient*> room = fullRoom({players[0], players[1]}, {0, 0});
            ASSERT_EQ(room.size(), 2u);
            TestClient& newcomer = connect(1);
            ASSERT_TRUE(room[1]->send(closing));
            ASSERT_TRUE(newcomer.send(createText(players[2])));
            std::optional<std::string> first = newcomer.receive(5);
            ASSERT_TRUE(first) << "the newcomer heard nothing";
            if (*first == "RoomCreated") {
                hearsNothing(*room[0]);
            } else {
                EXPECT_EQ(roomListFields(*first), expectedRoomList(players));
                EXPECT_EQ(room[0]->receive(5), first);
            }
            for (TestClient* c : room) c->close();
            newcomer.close();
        }
    }
}

class NodeLossTest : public ClusterTest {
protected:
    // A room opened on node 0 (its home) with players on both nodes: seats 0 and 2 on node 0,
    // 1 and 3 on node 1.
    std::vector<TestClient*> mixedRoom() {
        return fullRoom({player(0), player(1), player(2), player(3)}, {0, 1, 0, 1});
    }
};

TEST_F(NodeLossTest, ANodeThatDiesTakesOnlyItsOwnClientsAndTheOthersPlayOn) {
    std::vector<TestClient*> room = mixedRoom();
    ASSERT_EQ(room.size(), 4u);
    ASSERT_TRUE(room[1]->send("g#1#1"));
    for (TestClient* c : room) ASSERT_EQ(c->receive(5), "g#1#1");
    nodes_[1]->stop(SIGKILL);
    for (TestClient* c : {room[0], room[2]}) {
        EXPECT_EQ(c->receiveMany(2, 5), (std::vector<std::string>{"left", "left"}));
    }
    ASSERT_TRUE(room[2]->send("dth#0#3#4"));
    for (TestClient* c : {room[0], room[2]}) {
        EXPECT_EQ(c->receive(5), "dth#0#3#4");
        hearsNothing(*c);
    }
    // The room takes nobody in the lost players' seats: a newcomer opens a room of its own.
    TestClient& newcomer = announce(0, player(9));
    EXPECT_EQ(newcomer.receive(5), "RoomCreated");
    hearsNothing(*room[0]);
}

TEST_F(NodeLossTest, WhenTheRoomsHomeDiesItsClientsElsewhereAreClosed) {
    std::vector<TestClient*> room = mixedRoom();
    ASSERT_EQ(room.size(), 4u);
    nodes_[0]->stop(SIGKILL);
    for (TestClient* c : {room[1], room[3]}) EXPECT_EQ(c->closedWith(5), 1001);
    // The surviving node still serves: newcomers meet there.
    std::vector<TestClient*> next = fullRoom({player(4), player(5)}, {1, 1});
    ASSERT_EQ(next.size(), 2u);
}

TEST(ClusterCommandLineTest, ANatsServerThatCannotBeReachedEndsTheRelayWithAClearMessage) {
    CommandResult run = runRelay({"--port", "0", "--nats", "nats://127.0.0.1:1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot reach NATS at nats://127.0.0.1:1"), std::string::npos)
        << run.err;
}

TEST(ClusterCommandLineTest, ANodeNameMustBeAPlainWord) {
    for (const char* name : {"", "a.b", "a b", "node*"}) {
        SCOPED_TRACE(name);
        CommandResult run = runRelay({"--node-name", name});
        EXPECT_EQ(run.exitCode, 2);
    }
}

}  // namespace
}  // namespace relaytest
