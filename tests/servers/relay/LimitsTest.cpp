#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <chrono>
#include <memory>
#include <thread>

#include "RawClient.hpp"
#include "RelayFixture.hpp"

namespace relaytest {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class LimitsTest : public RelayTest {};

TEST_F(LimitsTest, AMessageOverTheSizeLimitClosesItsSenderOnly) {
    start({"--max-frame", "200"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    const std::string largest(200, 'x');
    ASSERT_TRUE(room[0]->send(largest));
    for (TestClient* c : room) EXPECT_EQ(c->receive(), largest);
    room[0]->send(largest + "x");
    EXPECT_EQ(room[0]->closedWith(), 1009);
    hearsNothing(*room[1]);
    EXPECT_TRUE(relay_->logShows("connection 1 closed: a message over 200 bytes"));
}

TEST_F(LimitsTest, AFloodPastTheRateLimitClosesTheSender) {
    start({"--rate", "5"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    // The create took one of the five at once; the rest of the burst passes, then no more.
    for (int i = 0; i < 12; ++i) room[1]->send("g#1#" + std::to_string(i));
    EXPECT_EQ(room[1]->closedWith(), 1008);
    std::vector<std::string> heard = room[0]->receiveMany(12, 0.3);
    EXPECT_GE(heard.size(), 4u);
    EXPECT_LE(heard.size(), 6u);
    EXPECT_TRUE(
        relay_->logShows("connection 2 closed: more messages a second than the rate limit allows"));
    // Its room goes on.
    ASSERT_TRUE(room[0]->send("g#0#1"));
    EXPECT_EQ(room[0]->receive(), "g#0#1");
}

TEST_F(LimitsTest, ASilentClientIsClosedAfterTheIdleTimeButATalkingOneIsNot) {
    start({"--idle", "0.4"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    auto begin = Clock::now();
    // Seat 0 sends an alive tick every 0.1 s, seat 1 says nothing (but reads its copies).
    while (!room[1]->ended() && secondsSince(begin) < 2) {
        ASSERT_TRUE(room[0]->send("g#0#1")) << relay_->log();
        EXPECT_EQ(room[0]->receive(), "g#0#1");
        room[1]->receive(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    double silentFor = secondsSince(begin);
    EXPECT_TRUE(room[1]->ended());
    EXPECT_GE(silentFor, 0.35);
    EXPECT_LT(silentFor, 1.5);
    EXPECT_FALSE(room[0]->ended()) << relay_->log();
    EXPECT_TRUE(relay_->logShows("connection 2 closed: no message within the idle time-out"));
}

TEST_F(LimitsTest, AConnectionThatNeverOpensItsWebSocketIsClosedAfterTheHandshakeTime) {
    start({"--handshake-timeout", "0.3"});
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket raw(io);
    raw.connect(
        {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(relay_->port())});
    auto begin = Clock::now();
    char byte = 0;
    boost::system::error_code ec;
    boost::asio::read(raw, boost::asio::buffer(&byte, 1), ec);
    double waited = secondsSince(begin);
    EXPECT_EQ(ec, boost::asio::error::eof);
    EXPECT_GE(waited, 0.25);
    EXPECT_LT(waited, 1.5);
    EXPECT_TRUE(relay_->logShows("no WebSocket opened within the handshake time-out"));
}

TEST_F(LimitsTest, AHandshakeSentAByteAtATimeIsCutAtTheHandshakeTime) {
    start({"--handshake-timeout", "0.4"});
    RawClient slow(relay_->port());
    ASSERT_TRUE(slow.connected());
    auto begin = Clock::now();
    // The whole request would take over three seconds at a byte every 20 ms.
    bool hungUp = false;
    for (char byte : RawClient::kUpgrade) {
        if (!slow.write(std::string_view(&byte, 1))) break;
        if ((hungUp = slow.hungUp(0.02))) break;
    }
    double waited = secondsSince(begin);
    EXPECT_TRUE(hungUp || slow.hungUp(1));
    EXPECT_GE(waited, 0.35);
    EXPECT_LT(waited, 1.5);
    EXPECT_TRUE(relay_->logShows("no WebSocket opened within the handshake time-out"));
}

TEST_F(LimitsTest, ASilentClientIsPingedAndClosedWhenItNeverAnswers) {
    start({"--ping", "0.3", "--idle", "0", "--handshake-timeout", "0.3"});
    RawClient deaf(relay_->port());
    ASSERT_TRUE(deaf.upgrade());
    auto begin = Clock::now();
    std::optional<RawClient::Frame> ping = deaf.readFrame(2);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->opcode, 0x9);
    EXPECT_GE(secondsSince(begin), 0.25);
    // It answers nothing, so the next it hears is the close: 1001, going away.
    std::optional<RawClient::Frame> close = deaf.readFrame(2);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->opcode, 0x8);
    EXPECT_EQ(close->payload, std::string("\x03\xe9", 2));
    EXPECT_GE(secondsSince(begin), 0.55);
    EXPECT_LT(secondsSince(begin), 2.0);
    EXPECT_TRUE(relay_->logShows("closed: no answer to a ping"));
    // A client that answers (Beast does while it reads) stays.
    TestClient& alive = connect();
    EXPECT_FALSE(alive.receive(1.2));
    EXPECT_FALSE(alive.ended()) << relay_->log();
    EXPECT_TRUE(alive.send(createText(player(0))));
    EXPECT_EQ(alive.receive(), "RoomCreated");
}

TEST_F(LimitsTest, ABinaryFrameOrATextThatIsNoUtf8ClosesItsSender) {
    struct Case {
        bool binary;
        std::string bytes;
        int code;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {true, "g#0#1", 1003, "connection 1 closed: a binary frame"},
        // Passed on, it would end the connections of everybody else in the room.
        {false, "chtN#0#\xff\xfe", 1007, "connection 3 closed: a text message that is not UTF-8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        std::vector<TestClient*> room = fullRoom({player(0), player(1)});
        ASSERT_TRUE(c.binary ? room[0]->sendBinary(c.bytes) : room[0]->send(c.bytes));
        EXPECT_EQ(room[0]->closedWith(), c.code);
        hearsNothing(*room[1]);
        EXPECT_TRUE(relay_->logShows(c.logLine)) << relay_->log();
        room[1]->close();
    }
}

// While the relay waits for the answer to its close, what the client sends is still read; a
// frame it cannot read then ends the connection rather than being read again and again.
TEST_F(LimitsTest, AnUnreadableFrameAfterTheRelaysCloseEndsTheConnection) {
    start({"--max-frame", "200"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    ASSERT_TRUE(room[0]->sendBinary("x"));
    room[0]->send(std::string(300, 'x'));
    EXPECT_EQ(room[0]->closedWith(), 1003);
    EXPECT_TRUE(relay_->logShows("connection 1 closed: a binary frame"));
    TestClient& next = announce(player(2));
    EXPECT_EQ(next.receive(), "RoomCreated");
}

TEST_F(LimitsTest, AMessageInSeveralFramesIsRelayedWholeAndCountsAsOneAgainstTheSize) {
    start({"--max-frame", "200"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    const std::string text = "chtN#0#" + std::string(193, 'w');
    ASSERT_TRUE(room[0]->sendInFrames(text, 50));
    for (TestClient* c : room) EXPECT_EQ(c->receive(), text);
    // Frames of 50 bytes, but 201 in all.
    ASSERT_TRUE(room[0]->sendInFrames(text + "w", 50));
    EXPECT_EQ(room[0]->closedWith(), 1009);
    hearsNothing(*room[1]);
}

TEST_F(LimitsTest, AnythingButACreateAsTheFirstMessageClosesTheConnection) {
    const std::vector<std::string> firsts = {
        "g#0#1", "xfull", "left", "", "create", "create9#*$#@4",
        // A create with a word where a number belongs.
        "create9#*$#@4#*$#@0#*$#@n#*$#@three#*$#@0#*$#@0#*$#@2#*$#@id#*$#@extra#*$#@1#*$#@#*$#@0"};
    for (const std::string& first : firsts) {
        SCOPED_TRACE("first message \"" + first + "\"");
        TestClient& c = connect();
        ASSERT_TRUE(c.send(first));
        EXPECT_EQ(c.closedWith(), 1008);
    }
    EXPECT_TRUE(relay_->logShows("closed: its first message was not a create"));
    // None of them made a room.
    TestClient& real = announce(player(0));
    EXPECT_EQ(real.receive(), "RoomCreated");
    EXPECT_TRUE(relay_->logShows("room 1 opened"));
}

TEST_F(LimitsTest, AClientThatReadsNothingIsClosedBeforeItsBacklogGrowsPastTheLimit) {
    start({"--max-frame", "524288", "--rate", "0", "--max-backlog", "1048576",
           "--handshake-timeout", "0.3"});
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    // Seat 1 reads nothing. Once the sockets' buffers are full (a few megabytes on
    // loopback), its copies wait in the relay until the backlog limit closes it.
    const std::string big(524288, 'b');
    auto begin = Clock::now();
    bool closed = false;
    while (!closed && secondsSince(begin) < 5) {
        ASSERT_TRUE(room[0]->send(big));
        ASSERT_EQ(room[0]->receive(), big);
        closed = relay_->log().find("connection 2 closed: it does not read its messages") !=
                 std::string::npos;
    }
    EXPECT_TRUE(closed) << relay_->log();
    // The reader goes on as before.
    ASSERT_TRUE(room[0]->send("g#0#1"));
    EXPECT_EQ(room[0]->receive(), "g#0#1");
}

TEST_F(LimitsTest, ConnectionsPastTheLimitAreRefusedUntilOneCloses) {
    start({"--max-connections", "2"});
    TestClient& a = connect();
    connect();
    TestClient refused(relay_->port());
    EXPECT_FALSE(refused.opened());
    EXPECT_TRUE(relay_->logShows("refused a connection: 2 connections already"));
    a.close();
    // The closed one's place comes free once the relay has seen it go.
    bool opened = false;
    for (auto begin = Clock::now(); !opened && secondsSince(begin) < 1.5;) {
        TestClient again(relay_->port());
        opened = again.opened();
        if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(opened);
}

// Other loopback addresses stand for other hosts here: 127.0.0.1, the relay's own machine
// (a proxy in front of it, say), is not limited.
TEST_F(LimitsTest, ConnectionsFromOneAddressPastItsLimitAreRefusedUntilOneCloses) {
    start({"--max-per-address", "2"});
    auto a = std::make_unique<RawClient>(relay_->port(), "127.0.0.2");
    RawClient b(relay_->port(), "127.0.0.2");
    ASSERT_TRUE(a->upgrade());
    ASSERT_TRUE(b.upgrade());
    RawClient refused(relay_->port(), "127.0.0.2");
    EXPECT_FALSE(refused.upgrade());
    EXPECT_TRUE(
        relay_->logShows("refused a connection from 127.0.0.2: 2 connections from there already"));
    // Another host, and this machine, are not held up by it.
    RawClient other(relay_->port(), "127.0.0.3");
    EXPECT_TRUE(other.upgrade());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(connect().opened());
    a.reset();
    bool opened = false;
    for (auto begin = Clock::now(); !opened && secondsSince(begin) < 1.5;) {
        RawClient again(relay_->port(), "127.0.0.2");
        opened = again.upgrade();
        if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace relaytest
