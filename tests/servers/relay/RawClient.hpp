#pragma once

// A bare TCP client for the tests that misbehave below the WebSocket layer: a handshake sent
// slowly, frames read by hand and pings left unanswered. Every wait has a time limit.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace relaytest {

class RawClient {
public:
    // Connects from `from`, one of the loopback addresses.
    explicit RawClient(int port, const char* from = "127.0.0.1");

    bool connected() const { return connected_; }
    bool write(std::string_view bytes);
    // Sends a WebSocket upgrade request and reads the answer; whether it was a 101.
    bool upgrade();
    struct Frame {
        std::uint8_t opcode = 0;
        std::string payload;
    };
    // The next frame from the relay within `seconds`; null when none came or the relay
    // hung up.
    std::optional<Frame> readFrame(double seconds);
    // Whether the relay hung up within `seconds` (reading past anything it sends).
    bool hungUp(double seconds);

    // A client's frame: masked, as RFC 6455 wants, with a payload under 126 bytes.
    static std::string frame(std::uint8_t opcode, std::string_view payload, bool fin = true);

    static constexpr std::string_view kUpgrade =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

private:
    // Reads until `buffer_` holds `count` bytes; false on a time-out or the end.
    bool fill(std::size_t count, double seconds);

    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    std::string buffer_;
    bool connected_ = false;
    bool ended_ = false;
};

}  // namespace relaytest
