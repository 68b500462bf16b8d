#pragma once

// One client's WebSocket. Beast opens it (the HTTP upgrade, within the handshake time-out);
// from then on the relay reads and writes the frames itself, so that everything queued for a
// client goes out in one system call however many messages it is. Its first message must be
// "create"; after that "xfull" and "left" are for the relay and everything else goes to the
// room. Limits crossed (message size, rate, binary frames, text that is not UTF-8, a client
// that does not read) close it with a WebSocket close code and one log line.
//
// Every connection lives on one event loop (see Loops.hpp). Its "create" says which loop
// holds its room; when that is another loop, the connection moves there before it joins: its
// socket, the bytes read past the create and its limits' state go over, and a new Connection
// on the target loop carries on under the same number.

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Create.hpp"
#include "servers/relay/Admission.hpp"
#include "servers/relay/Lobby.hpp"
#include "servers/relay/MessageBudget.hpp"
#include "servers/relay/WebSocketFrames.hpp"

namespace relay {

class Hub;

// What a connection takes along when it moves to another loop.
struct Carried {
    using Clock = std::chrono::steady_clock;
    std::uint64_t number = 0;
    Ticket ticket;
    std::string peer;
    std::string unread;  // bytes read past the create
    std::string fragments;
    bool inMessage = false;
    MessageBudget budget{0};
    Clock::time_point lastMessage;
    Clock::time_point lastHeard;
    online::CreateRequest create;
};

class Connection final : public RoomMember, public std::enable_shared_from_this<Connection> {
public:
    // A connection just accepted, on `hub`'s loop.
    Connection(boost::asio::ip::tcp::socket socket, std::uint64_t number, Hub& hub, Ticket ticket);
    // A connection that moved here from another loop, its WebSocket open.
    Connection(boost::asio::ip::tcp::socket socket, Hub& hub, Carried carried);
    ~Connection() override;

    // Opens the WebSocket; the connection then lives on in its own pending operations.
    void start();
    // Goes on where the connection left off on its former loop: joins the room of its create.
    void resume(const online::CreateRequest& create);
    void deliver(const SharedText& text) override;
    void roomLost() override;
    // The relay stops: the client is told so (1001, going away) and the connection closes.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    // Moving: its create names another loop; it waits for its writes, then goes. Moved: gone
    // to the other loop, with nothing left to do here.
    enum class State { Opening, Open, Moving, Moved, Closing, Done };
    struct Outgoing {
        SharedText payload;
        ws::Opcode opcode;
    };

    void onRequest(boost::beast::error_code ec);
    void onAccept(boost::beast::error_code ec);
    void readMore();
    void onReadSome(boost::beast::error_code ec, std::size_t bytes);
    // Handles every whole frame in the buffer; false when reading should stop.
    bool takeFrames();
    void onFrame(const ws::ParsedFrame& frame);
    void onMessage(std::string_view text);
    void handle(std::string_view text);
    void handleFirst(std::string_view text);
    // Joins the room of `create` here, or moves to the loop that holds it.
    void place(const online::CreateRequest& create);
    void handOver();
    void watchTimers();
    void watchPing(Clock::duration after);
    void onPeerClose(std::string_view payload);
    void queue(SharedText payload, ws::Opcode opcode);
    void writeNext();
    void flush();
    // Nothing is being written, or about to be.
    bool writesIdle() const { return writing_ == 0 && !flushPosted_; }
    void onWrite(boost::beast::error_code ec, std::size_t bytes);
    // Sends a close frame; `why` goes into the log line when the connection is done. With
    // `awaitReply` the client's own close frame ends it. Without (the client already closed,
    // or sent what cannot be read on), what it sends is thrown away until it hangs up. Either
    // way within the handshake time.
    void closeWith(ws::CloseCode code, std::string why, bool warn, bool awaitReply = true);
    std::string tooBig() const;
    // Ends the connection without a closing handshake.
    void drop(const char* why);
    void closeSocket();
    void hangUpAfterClose();
    void watchIdle(Clock::duration after);
    // The end: leaves the room and writes the log line, once.
    void finish(const std::string& why);
    void dropQueue();
    boost::asio::ip::tcp::socket& socket();

    // Only for the opening handshake.
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::asio::steady_timer timer_;  // the handshake time-out, then the closing one
    boost::asio::steady_timer idleTimer_;
    boost::asio::steady_timer pingTimer_;
    Hub& hub_;
    Ticket ticket_;
    State state_ = State::Opening;
    bool opened_ = false;  // the WebSocket handshake completed
    bool handshakeTimedOut_ = false;
    bool accepting_ = false;  // Beast answers its WebSocket handshake
    std::string peer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> request_;
    boost::beast::flat_buffer buffer_;
    std::string fragments_;  // the text message so far, when it comes in several frames
    bool inMessage_ = false;
    MessageBudget budget_;
    // The last frame from the client but a pong (for the idle time-out), and the last byte
    // (for the ping): a client that only answers the relay's pings is idle, but alive.
    Clock::time_point lastMessage_;
    Clock::time_point lastHeard_;
    bool pinged_ = false;  // a ping waits for an answer
    Clock::time_point pingedAt_;
    std::size_t moveTo_ = 0;
    std::optional<online::CreateRequest> moving_;
    std::deque<Outgoing> queue_;  // the first writing_ entries are being written
    std::size_t queuedBytes_ = 0;
    std::size_t writing_ = 0;
    // A write is due on the next turn of the loop: whatever else this turn queues for the
    // client goes out in the same write (a room's messages often come in bursts).
    bool flushPosted_ = false;
    std::vector<boost::asio::const_buffer> gather_;
    std::vector<std::array<std::uint8_t, ws::kMaxHeader>> headers_;
    bool closeSent_ = false;
    bool awaitReply_ = true;
    std::string closeReason_;
    bool closeWarns_ = false;
};

}  // namespace relay
