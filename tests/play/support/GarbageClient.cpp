/*
 * Connects to a relay on the local machine over a blocking WebSocket, asks for a place in a room
 * and then sends malformed or forged texts into it. The constructor does the joining and records
 * whether it worked. Both senders use the same socket afterwards, so their texts reach other
 * players only if joined() is true.
 */
#include "support/GarbageClient.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "online/protocol/Create.hpp"

namespace playtest {

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;

// io stands before ws because members are built in order of declaration and ws is built from io.
struct GarbageClient::Socket {
    net::io_context io;
    websocket::stream<net::ip::tcp::socket> ws{io};
    std::mt19937 rng{12345};

    void send(const std::string& text) {
        // A failed write is dropped, so a relay that closes the connection does not end the test
        // with an exception.
        boost::system::error_code ignored;
        ws.text(true);
        ws.write(net::buffer(text), ignored);
    }
};

// Each failed step returns early and leaves joined_ false, so the caller has to check it.
GarbageClient::GarbageClient(int relayPort) : socket_(std::make_unique<Socket>()) {
    boost::system::error_code ec;
    net::ip::tcp::resolver resolver(socket_->io);
    auto endpoints = resolver.resolve("127.0.0.1", std::to_string(relayPort), ec);
    if (ec) return;
    net::connect(socket_->ws.next_layer(), endpoints, ec);
    if (ec) return;
    socket_->ws.handshake("127.0.0.1:" + std::to_string(relayPort), "/", ec);
    if (ec) return;
    online::CreateRequest me;
    me.userName = "rogue";
    me.userId = "rogue-id";
    socket_->send(online::buildCreate(me));
    // Joined a room of others once the relay lists it there (a new room of its own would
    // answer "RoomCreated", and its garbage would reach nobody).
    boost::beast::flat_buffer buffer;
    // Blocks until the relay's first message arrives.
    socket_->ws.read(buffer, ec);
    joined_ = !ec && boost::beast::buffers_to_string(buffer.data()).rfind("Users&RoomInd", 0) == 0;
}

GarbageClient::~GarbageClient() {
    // This overload of close reports an error instead of throwing from the destructor, even if the
    // connection was never made.
    boost::system::error_code ignored;
    if (socket_) socket_->ws.close(websocket::close_code::normal, ignored);
}

void GarbageClient::sendGarbage(int count) {
    const std::vector<std::string> names{
        "dth",   "dfp",   "tde",   "g",    "lfw",   "Qd",    "Qm",     "Qp",     "sg",
        "usr_1", "usr_2", "usr_3", "chtN", "chtxt", "chemj", "chttyp", "clrcht", "Users&RoomInd3"};
    const std::vector<std::string> fields{"",    "x",    "-1",  "4",  "7",  "99999999999", "1.5e9",
                                          "nan", "0x10", "###", " 3", "-6", "22"};
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(socket_->rng);
    };
    for (int i = 0; i < count; ++i) {
        std::string text;
        if (i % 7 == 0) {
            // pick(95) + 32 covers the printable ASCII characters from space to tilde. With a
            // count of 400, 58 texts are of this kind.
            for (int b = 0; b < 40; ++b) text += static_cast<char>(pick(95) + 32);
        } else {
            text = names[pick(names.size())];
            // Zero to five fields, so a name can also go out bare.
            for (std::size_t f = pick(6); f > 0; --f) text += "#" + fields[pick(fields.size())];
        }
        socket_->send(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void GarbageClient::sendForgeries(int count) {
    const std::vector<std::string> forged{
        "dth#0#6#6", "dfp#0#6#5#1", "tde#2",
        "Qp#1#5",    "Qm#0#-5",     "lfw#1",
        "g#0#-100",  "sg#1#1#1",    "usr_3#a#b#c#d#0#0#0#0#0#0#0#0#1#2#3#4"};
    // The list is sent round and round without random choice: with nine texts and a count of 60,
    // the first six go out seven times and the rest six times.
    for (int i = 0; i < count; ++i) {
        socket_->send(forged[static_cast<std::size_t>(i) % forged.size()]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace playtest
