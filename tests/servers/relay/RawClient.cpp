/*
 * Speaks WebSocket byte by byte, for tests that send slow input or leave pings and closes
 * unanswered. What arrives goes through fill into buffer_, from which upgrade and readFrame cut
 * what they have used, leaving the rest for the next call. upgrade comes before readFrame, since
 * the HTTP answer is first in the stream. Once ended_ is set, fill reads no more.
 */
#include "RawClient.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <chrono>

namespace relaytest {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// Binding to `from` sets the address the relay sees, and port 0 leaves the port to the system.
// Each step runs only if the one before worked, so connected_ means that all three did.
RawClient::RawClient(int port, const char* from) : socket_(io_) {
    boost::system::error_code ec;
    socket_.open(tcp::v4(), ec);
    if (!ec) socket_.bind({net::ip::make_address(from), 0}, ec);
    if (!ec)
        socket_.connect({net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)},
                        ec);
    connected_ = !ec;
}

bool RawClient::write(std::string_view bytes) {
    boost::system::error_code ec;
    net::write(socket_, net::buffer(bytes.data(), bytes.size()), ec);
    return !ec;
}

// Waits until buffer_ holds `count` bytes in total, not that many new ones; callers that want more
// ask for size + 1.
bool RawClient::fill(std::size_t count, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    while (buffer_.size() < count && !ended_) {
        bool done = false;
        char chunk[4096];
        socket_.async_read_some(net::buffer(chunk),
                                [&](boost::system::error_code ec, std::size_t n) {
                                    if (ec && ec != net::error::operation_aborted) ended_ = true;
                                    buffer_.append(chunk, n);
                                    done = true;
                                });
        // An io_context that has run out of work stays stopped until it is restarted, and would
        // not run the new read.
        io_.restart();
        while (!done && Clock::now() < deadline) io_.run_one_until(deadline);
        if (!done) {
            // The pending read still refers to chunk and done in this call, so its handler must
            // run before the return. Its abort does not count as the connection's end.
            socket_.cancel();
            io_.restart();
            io_.run();
            return false;
        }
    }
    return buffer_.size() >= count;
}

bool RawClient::upgrade() {
    if (!write(kUpgrade)) return false;
    std::size_t end = std::string::npos;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill(buffer_.size() + 1, 2)) return false;
    }
    const bool switched = buffer_.rfind("HTTP/1.1 101", 0) == 0;
    // Frames may arrive together with the HTTP answer, so only the answer is removed.
    buffer_.erase(0, end + 4);
    return switched;
}

std::optional<RawClient::Frame> RawClient::readFrame(double seconds) {
    if (!fill(2, seconds)) return std::nullopt;
    std::size_t length = static_cast<unsigned char>(buffer_[1]) & 0x7F;
    std::size_t header = 2;
    // The relay's frames to a client are unmasked, and the tests' ones are small.
    if (length == 127) return std::nullopt;
    if (length == 126) {
        if (!fill(4, seconds)) return std::nullopt;
        // The high byte comes first: 0x00 0xC8 gives 200, so 204 bytes are awaited with the
        // header.
        length = static_cast<std::size_t>(static_cast<unsigned char>(buffer_[2]) << 8 |
                                          static_cast<unsigned char>(buffer_[3]));
        header = 4;
    }
    // Nothing is erased before the whole frame is there, so a later call can resume after a
    // time-out.
    if (!fill(header + length, seconds)) return std::nullopt;
    Frame frame{static_cast<std::uint8_t>(buffer_[0] & 0x0F), buffer_.substr(header, length)};
    buffer_.erase(0, header + length);
    return frame;
}

// Clients must mask their frames. Only the seven-bit length is written, so a payload may have at
// most 125 bytes; the text "g#1#5" starts with 0x81 0x85.
std::string RawClient::frame(std::uint8_t opcode, std::string_view payload, bool fin) {
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    std::string f = {static_cast<char>((fin ? 0x80 : 0) | opcode),
                     static_cast<char>(0x80 | payload.size())};
    f.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        f += static_cast<char>(payload[i] ^ mask[i % 4]);
    }
    return f;
}

bool RawClient::hungUp(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    while (!ended_ && Clock::now() < deadline) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        fill(buffer_.size() + 1, left);
        // Bytes that arrive meanwhile are dropped, so frames not read before this call are lost.
        buffer_.clear();
    }
    return ended_;
}

}  // namespace relaytest
