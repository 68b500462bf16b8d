/*
 * Wraps Beast's asynchronous WebSocket operations in blocking calls: a method starts an operation,
 * then runs io_ on the calling thread through runUntil until a handler sets a flag or time runs
 * out. Nothing runs io_ between calls, so arriving messages and pongs are handled only during one.
 * Reads share one state in reading_, readDone_ and received_, and once ended_ is set the sending,
 * reading and ping methods give up at once.
 */
#include "TestClient.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>
#include <chrono>

namespace relaytest {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

TestClient::TestClient(int port) : ws_(io_) {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().connect(
        tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (ec) return;
    bool done = false;
    ws_.async_handshake("127.0.0.1", "/", [&](beast::error_code e) {
        ec = e;
        done = true;
    });
    opened_ = runUntil(done, 5) && !ec;
    ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
        if (kind == websocket::frame_type::pong) ++pongs_;
    });
    if (!opened_) ended_ = true;
}

// `done` is a reference to a flag that a handler run by this loop sets, so it is looked at afresh
// after each handler. False means the deadline passed or io_ ran out of work first.
bool TestClient::runUntil(const bool& done, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(seconds));
    // An io_context that ran out of work stays stopped, and would run no handler of the new
    // operation without this.
    io_.restart();
    while (!done) {
        auto now = Clock::now();
        if (now >= deadline) return false;
        // Nothing left that could finish the wait.
        if (io_.run_one_for(deadline - now) == 0 && io_.stopped()) return done;
    }
    return true;
}

bool TestClient::send(std::string_view text) {
    if (ended_) return false;
    bool done = false;
    beast::error_code ec;
    ws_.text(true);
    ws_.async_write(net::buffer(text.data(), text.size()), [&](beast::error_code e, std::size_t) {
        ec = e;
        done = true;
    });
    return runUntil(done, 5) && !ec;
}

bool TestClient::sendBinary(std::string_view bytes) {
    if (ended_) return false;
    bool done = false;
    beast::error_code ec;
    ws_.binary(true);
    ws_.async_write(net::buffer(bytes.data(), bytes.size()), [&](beast::error_code e, std::size_t) {
        ec = e;
        done = true;
    });
    bool sent = runUntil(done, 5) && !ec;
    // The binary setting belongs to the stream and outlasts the write, so it is undone even when
    // the write failed.
    ws_.text(true);
    return sent;
}

// `parts` is the number of bytes in a frame, not the number of frames, and must be above zero for
// the loop to advance. Ten bytes with `parts` 4 go out as 4, 4 and 2, the third marked last
// because 8 + 4 >= 10. An empty text sends nothing and returns true.
bool TestClient::sendInFrames(std::string_view text, std::size_t parts) {
    if (ended_) return false;
    ws_.text(true);
    for (std::size_t at = 0; at < text.size(); at += parts) {
        std::string_view frame = text.substr(at, parts);
        bool last = at + parts >= text.size();
        bool done = false;
        beast::error_code ec;
        ws_.async_write_some(last, net::buffer(frame.data(), frame.size()),
                             [&](beast::error_code e, std::size_t) {
                                 ec = e;
                                 done = true;
                             });
        if (!runUntil(done, 5) || ec) return false;
    }
    return true;
}

// Call only while reading_ is false, since a Beast stream allows one outstanding read at a time.
// The handler uses only members, so the read may outlive the call that started it.
void TestClient::readNext() {
    reading_ = true;
    readDone_ = false;
    ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
        reading_ = false;
        readDone_ = true;
        if (ec) {
            ended_ = true;
            // `closed` means the closing handshake took place, so there is a reason to read; other
            // errors leave closeCode_ as it was.
            if (ec == websocket::error::closed) closeCode_ = ws_.reason().code;
            received_.reset();
            return;
        }
        received_ = beast::buffers_to_string(buffer_.data());
        // Empties the buffer, as the next read appends to what it holds.
        buffer_.consume(buffer_.size());
    });
}

// Null stands for both a time-out and the end of the connection; ended_ tells them apart.
std::optional<std::string> TestClient::receive(double seconds) {
    if (ended_) return std::nullopt;
    // A read left waiting by an earlier call goes on.
    if (!reading_) readNext();
    if (!runUntil(readDone_, seconds)) return std::nullopt;
    std::optional<std::string> text = std::move(received_);
    // A moved-from optional still counts as holding a value, so it is cleared by hand.
    received_.reset();
    readDone_ = false;
    return text;
}

// `seconds` limits the wait for each message, not the whole call: three messages at 2 seconds may
// take nearly 6. The first wait that yields nothing ends it with what has come so far.
std::vector<std::string> TestClient::receiveMany(std::size_t count, double seconds) {
    std::vector<std::string> texts;
    while (texts.size() < count) {
        std::optional<std::string> text = receive(seconds);
        if (!text) break;
        texts.push_back(std::move(*text));
    }
    return texts;
}

// Messages that arrive before the close are read and dropped. Each wait gets only the time left,
// so the total stays within `seconds`; -1 means the connection had not ended by then.
int TestClient::closedWith(double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!ended_) {
        double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return -1;
        receive(left);
    }
    return closeCode_;
}

bool TestClient::pingAnswered(double seconds) {
    if (ended_) return false;
    // Counted before the ping goes out, so that pongs from earlier pings do not pass for its
    // answer.
    const int before = pongs_;
    bool done = false;
    ws_.async_ping("are you there", [&](beast::error_code) { done = true; });
    if (!runUntil(done, seconds)) return false;
    // Control frames are seen while a read is pending.
    if (!reading_) readNext();
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (pongs_ == before && !readDone_ && Clock::now() < deadline) {
        io_.restart();
        // Short slices let the loop check its conditions again about every 10 ms.
        io_.run_one_for(std::chrono::milliseconds(10));
    }
    return pongs_ > before;
}

// Waits up to 2 seconds for the close and ignores its result; either way the client counts as
// ended, and a second call does nothing.
void TestClient::close() {
    if (ended_) return;
    bool done = false;
    ws_.async_close(websocket::close_code::normal, [&](beast::error_code) { done = true; });
    runUntil(done, 2);
    ended_ = true;
}

}  // namespace relaytest
