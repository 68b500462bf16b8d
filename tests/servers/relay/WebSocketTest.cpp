#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <random>

#include "RawClient.hpp"
#include "RelayFixture.hpp"

namespace relaytest {
namespace {

class WebSocketTest : public RelayTest {};

TEST_F(WebSocketTest, APingIsAnsweredAndGoesNoFurther) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    EXPECT_TRUE(room[0]->pingAnswered());
    hearsNothing(*room[1]);
    ASSERT_TRUE(room[0]->send("g#0#1"));
    for (TestClient* c : room) EXPECT_EQ(c->receive(), "g#0#1");
}

// A client may send its first messages right behind its upgrade request, before the answer.
TEST_F(WebSocketTest, MessagesSentWithTheUpgradeRequestAreRead) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket raw(io);
    raw.connect(
        {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(relay_->port())});
    auto masked = [](const std::string& text) {
        const char mask[4] = {1, 2, 3, 4};
        std::string f = {'\x81', static_cast<char>(0x80 | text.size())};
        f.append(mask, 4);
        for (std::size_t i = 0; i < text.size(); ++i) f += static_cast<char>(text[i] ^ mask[i % 4]);
        return f;
    };
    const std::string request =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    boost::asio::write(
        raw, boost::asio::buffer(request + masked(createText(player(0))) + masked("g#0#1")));
    // The answer, then "RoomCreated" and the relayed "g#0#1" as unmasked frames.
    const std::string expectedTail = std::string("\x81\x0bRoomCreated") + "\x81\x05g#0#1";
    std::string got;
    char chunk[512];
    boost::system::error_code ec;
    while (got.find("g#0#1") == std::string::npos && !ec) {
        got.append(chunk, raw.read_some(boost::asio::buffer(chunk), ec));
    }
    EXPECT_EQ(got.rfind("HTTP/1.1 101", 0), 0u) << got;
    EXPECT_NE(got.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos)
        << got;
    ASSERT_GE(got.size(), expectedTail.size());
    EXPECT_EQ(got.substr(got.size() - expectedTail.size()), expectedTail);
}

// Clients that open a WebSocket and then send bytes that are no frames, or frames cut and
// spliced at random: the relay closes them and goes on serving.
TEST_F(WebSocketTest, GarbageAfterTheHandshakeNeitherStopsNorHoldsTheRelay) {
    const std::string request =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), length(1, 600);
    boost::asio::io_context io;
    std::vector<boost::asio::ip::tcp::socket> sockets;
    for (int i = 0; i < 40; ++i) {
        std::string junk;
        for (int n = length(random); n > 0; --n) junk += static_cast<char>(byte(random));
        // Half of them start like a frame: masked text, a length, then anything.
        if (i % 2) junk = std::string("\x81\xfe\x01\x00", 4) + junk;
        sockets.emplace_back(io);
        sockets.back().connect({boost::asio::ip::make_address("127.0.0.1"),
                                static_cast<unsigned short>(relay_->port())});
        boost::system::error_code ec;
        boost::asio::write(sockets.back(), boost::asio::buffer(request + junk), ec);
    }
    TestClient& next = announce(player(0));
    EXPECT_EQ(next.receive(), "RoomCreated");
    ASSERT_TRUE(next.send("g#0#1"));
    EXPECT_EQ(next.receive(), "g#0#1");
}

// A message in several frames is put together (a ping between its frames is answered at
// once); frames that do not make one message, as RFC 6455 has them, close the sender (1002).
TEST_F(WebSocketTest, FragmentsMakeOneMessageOrCloseTheSender) {
    struct Case {
        const char* what;
        std::string frames;
        int closeCode;  // 0: the message "g#0#7" is relayed
    };
    const std::vector<Case> cases = {
        {"a ping between the frames",
         RawClient::frame(0x1, "g#0", false) + RawClient::frame(0x9, "p") +
             RawClient::frame(0x0, "#", false) + RawClient::frame(0x0, "7"),
         0},
        {"a continuation with no message begun", RawClient::frame(0x0, "g#0#7"), 1002},
        {"a new message before the last one ended",
         RawClient::frame(0x1, "g#0", false) + RawClient::frame(0x1, "#7"), 1002},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        RawClient client(relay_->port());
        ASSERT_TRUE(client.upgrade());
        // A room of its own: the last case's client may not have left its room yet, and a
        // newcomer with no friend code would join that one.
        const std::string code = "fragments-" + std::to_string(k);
        ASSERT_TRUE(client.write(RawClient::frame(0x1, createText(player(0, code)))));
        std::optional<RawClient::Frame> created = client.readFrame(2);
        ASSERT_TRUE(created);
        EXPECT_EQ(created->payload, "RoomCreated");
        ASSERT_TRUE(client.write(c.frames));
        std::optional<RawClient::Frame> next = client.readFrame(2);
        ASSERT_TRUE(next);
        if (c.closeCode == 0) {
            EXPECT_EQ(next->opcode, 0xA);
            next = client.readFrame(2);
            ASSERT_TRUE(next);
            EXPECT_EQ(next->opcode, 0x1);
            EXPECT_EQ(next->payload, "g#0#7");
        } else {
            EXPECT_EQ(next->opcode, 0x8);
            ASSERT_EQ(next->payload.size(), 2u);
            EXPECT_EQ(static_cast<unsigned char>(next->payload[0]) << 8 |
                          static_cast<unsigned char>(next->payload[1]),
                      c.closeCode);
        }
    }
}

}  // namespace
}  // namespace relaytest
