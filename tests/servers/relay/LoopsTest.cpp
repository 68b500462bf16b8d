#include <signal.h>

#include <chrono>
#include <thread>

#include "RawClient.hpp"
#include "RelayFixture.hpp"

namespace relaytest {
namespace {

using Clock = std::chrono::steady_clock;

// Connections are accepted by the loops in turn, and a room opens on the next loop in turn:
// with four loops the four clients of a room arrive on four loops, and all but one move.
class LoopsTest : public RelayTest {};

TEST_F(LoopsTest, ClientsAcceptedOnDifferentLoopsShareTheirRoomsOrder) {
    start({"--threads", "4", "--rate", "0"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1), player(2), player(3)});
    EXPECT_TRUE(relay_->logShows("moves to loop 0, which holds its room")) << relay_->log();
    constexpr int kEach = 60;
    const std::vector<std::vector<std::string>> seen = sendAtOnce(room, kEach);
    for (std::size_t s = 0; s < room.size(); ++s) {
        ASSERT_EQ(seen[s].size(), 4u * kEach) << "seat " << s;
        EXPECT_EQ(seen[s], seen[0]) << "seat " << s << " saw another order";
    }
}

TEST_F(LoopsTest, ManyRoomsOverFourLoopsEachHearOnlyThemselvesInOneOrder) {
    start({"--threads", "4", "--rate", "0", "--max-per-address", "0", "--quiet"});
    constexpr int kRooms = 24;
    constexpr int kEach = 8;
    std::vector<std::vector<TestClient*>> rooms;
    for (int r = 0; r < kRooms; ++r) {
        // Every other room meets by a friend code of its own.
        std::string code = r % 2 == 0 ? "" : "code-" + std::to_string(r);
        std::vector<Player> players;
        for (int k = 0; k < 4; ++k) players.push_back(player(4 * r + k, code));
        rooms.push_back(fullRoom(players));
    }
    for (int i = 0; i < kEach; ++i) {
        for (int r = 0; r < kRooms; ++r) {
            for (std::size_t s = 0; s < 4; ++s) {
                rooms[r][s]->send("chtN#" + std::to_string(s) + "#room " + std::to_string(r) +
                                  " line " + std::to_string(i));
            }
        }
    }
    for (int r = 0; r < kRooms; ++r) {
        SCOPED_TRACE("room " + std::to_string(r));
        std::vector<std::string> first = rooms[r][0]->receiveMany(4 * kEach);
        ASSERT_EQ(first.size(), 4u * kEach);
        for (const std::string& text : first) {
            EXPECT_NE(text.find("#room " + std::to_string(r) + " line "), std::string::npos)
                << text;
        }
        for (std::size_t s = 1; s < 4; ++s) EXPECT_EQ(rooms[r][s]->receiveMany(4 * kEach), first);
    }
}

// The second connection lands on loop 1 and moves to loop 0, where the first opened the room.
// What it sent in the same breath as its create goes along, and its answer to the ping that
// came first is sent before it moves.
TEST_F(LoopsTest, AMovingConnectionTakesAlongWhatItSentBehindItsCreate) {
    start({"--threads", "4"});
    TestClient& host = announce(player(0));
    ASSERT_EQ(host.receive(), "RoomCreated");
    RawClient mover(relay_->port());
    ASSERT_TRUE(mover.upgrade());
    ASSERT_TRUE(mover.write(RawClient::frame(0x9, "first") +
                            RawClient::frame(0x1, createText(player(1))) +
                            RawClient::frame(0x1, "g#1#5")));
    std::optional<RawClient::Frame> pong = mover.readFrame(2);
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, 0xA);
    EXPECT_EQ(pong->payload, "first");
    const std::vector<std::string> list = expectedRoomList({player(0), player(1)});
    for (const char* what : {"room list", "tick"}) {
        SCOPED_TRACE(what);
        std::optional<RawClient::Frame> mine = mover.readFrame(2);
        std::optional<std::string> hosts = host.receive();
        ASSERT_TRUE(mine && hosts);
        EXPECT_EQ(mine->payload, *hosts);
        if (std::string(what) == "tick") {
            EXPECT_EQ(*hosts, "g#1#5");
        } else {
            EXPECT_EQ(roomListFields(*hosts), list);
        }
    }
    EXPECT_TRUE(relay_->logShows("connection 2 moves to loop 0")) << relay_->log();
}

TEST_F(LoopsTest, RoomsOpenOnEveryLoopInTurn) {
    start({"--threads", "4"});
    for (int r = 0; r < 4; ++r) {
        fullRoom({player(4 * r), player(4 * r + 1), player(4 * r + 2), player(4 * r + 3)});
    }
    for (const char* loop : {"loop 0,", "loop 1,", "loop 2,", "loop 3,"}) {
        EXPECT_TRUE(relay_->logShows(std::string("moves to ") + loop)) << relay_->log();
    }
}

TEST_F(LoopsTest, AStopClosesTheClientsOfEveryLoop) {
    start({"--threads", "4"});
    std::vector<TestClient*> clients = fullRoom({player(0), player(1), player(2), player(3)});
    for (TestClient* c : fullRoom({player(4), player(5)})) clients.push_back(c);
    // Open, but without a create: they stay on the loops that accepted them.
    for (int i = 0; i < 3; ++i) clients.push_back(&connect());
    RawClient neverOpened(relay_->port());
    std::vector<int> codes(clients.size(), -2);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        readers.emplace_back([&, i] { codes[i] = clients[i]->closedWith(3); });
    }
    auto begin = Clock::now();
    EXPECT_EQ(relay_->stop(SIGTERM), 0) << relay_->log();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - begin).count(), 1.0);
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(codes, std::vector<int>(clients.size(), 1001));
    EXPECT_TRUE(neverOpened.hungUp(1));
}

}  // namespace
}  // namespace relaytest
