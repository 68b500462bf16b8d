#pragma once

// A WebSocket client for the relay tests, on Beast. Every wait has a time limit, so a
// message that never comes fails the test rather than hanging it.

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relaytest {

class TestClient {
public:
    // Connects to the relay on loopback and opens the WebSocket; opened() says whether it did.
    explicit TestClient(int port);
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool opened() const { return opened_; }
    // Whether the text or binary frame went out.
    bool send(std::string_view text);
    bool sendBinary(std::string_view bytes);
    // One text message in several frames, split at `parts` bytes each.
    bool sendInFrames(std::string_view text, std::size_t parts);
    // The next text message within `seconds`; null when none came or the connection ended.
    std::optional<std::string> receive(double seconds = 2);
    // The next `count` messages, each within `seconds`; fewer when they stop coming.
    std::vector<std::string> receiveMany(std::size_t count, double seconds = 2);
    // Waits for the relay to close the connection, reading past any messages; the close
    // code it gave, 0 when the connection ended without one, -1 when it is still open.
    int closedWith(double seconds = 2);
    bool ended() const { return ended_; }
    // Sends a ping; whether its pong came back within `seconds` (messages meanwhile are
    // left for receive).
    bool pingAnswered(double seconds = 2);
    // Closes from this side, as a player leaving does.
    void close();

private:
    bool runUntil(const bool& done, double seconds);
    void readNext();

    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    bool opened_ = false;
    bool reading_ = false;
    bool readDone_ = false;
    std::optional<std::string> received_;
    bool ended_ = false;
    int closeCode_ = 0;
    int pongs_ = 0;
};

}  // namespace relaytest
