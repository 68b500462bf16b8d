#pragma once

// One client's WebSocket: opened within the handshake time-out, then read one message at a
// time and written from a queue of shared message copies. Its first message must be
// "create"; after that "xfull" and "left" are for the relay and everything else goes to the
// room. Limits crossed (message size, rate, binary frames, a client that does not read)
// close it with a WebSocket close code and one log line.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "servers/relay/Lobby.hpp"
#include "servers/relay/MessageBudget.hpp"

namespace relay {

class Hub;

class Connection final : public RoomMember, public std::enable_shared_from_this<Connection> {
public:
    Connection(boost::asio::ip::tcp::socket socket, std::uint64_t number, Hub& hub);
    ~Connection() override;

    // Opens the WebSocket; the connection then lives on in its own pending operations.
    void start();
    void deliver(const SharedText& text) override;
    // The relay stops: the client is told so (1001, going away) and the connection closes.
    void stop();

private:
    enum class State { Opening, Open, Closing, Done };

    void onAccept(boost::beast::error_code ec);
    void readNext();
    void onRead(boost::beast::error_code ec, std::size_t bytes);
    void handle(std::string_view text);
    void handleFirst(std::string_view text);
    void writeNext();
    void onWrite(boost::beast::error_code ec, std::size_t bytes);
    // Starts the closing handshake; `why` goes into the log line when it is done.
    void closeWith(boost::beast::websocket::close_code code, const char* why, bool warn);
    void onClose(boost::beast::error_code ec);
    // Ends the connection without a closing handshake.
    void drop(const char* why);
    void closeSocket();
    // The end: leaves the room and writes the log line, once.
    void finish(const std::string& why);
    void dropQueue();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::asio::steady_timer closeTimer_;
    Hub& hub_;
    State state_ = State::Opening;
    bool opened_ = false;  // the WebSocket handshake completed
    std::string peer_;
    boost::beast::flat_buffer buffer_;
    MessageBudget budget_;
    std::deque<SharedText> queue_;  // the front is being written while writing_
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    std::string closeReason_;
    bool closeWarns_ = false;
};

}  // namespace relay
