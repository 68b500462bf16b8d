#include "servers/relay/Connection.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/websocket/error.hpp>
#include <chrono>
#include <utility>

#include "online/protocol/Create.hpp"
#include "online/protocol/Messages.hpp"
#include "servers/relay/Hub.hpp"
#include "servers/relay/Log.hpp"

namespace relay {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

unsigned long long n(std::uint64_t number) {
    return static_cast<unsigned long long>(number);
}

websocket::stream_base::duration seconds(double s) {
    return std::chrono::duration_cast<websocket::stream_base::duration>(
        std::chrono::duration<double>(s));
}

websocket::stream_base::timeout timeoutsFor(const Limits& limits) {
    websocket::stream_base::timeout t;
    t.handshake_timeout = seconds(limits.handshakeSeconds);
    t.idle_timeout =
        limits.idleSeconds > 0 ? seconds(limits.idleSeconds) : websocket::stream_base::none();
    // A client counts as idle when it sends nothing; pings of ours would hide that.
    t.keep_alive_pings = false;
    return t;
}

std::string peerOf(const tcp::socket& socket) {
    beast::error_code ec;
    tcp::endpoint remote = socket.remote_endpoint(ec);
    if (ec) return "an unknown address";
    return remote.address().to_string() + ":" + std::to_string(remote.port());
}

// Field 0, the message's name.
std::string_view nameOf(std::string_view text) {
    return text.substr(0, text.find('#'));
}

}  // namespace

Connection::Connection(tcp::socket socket, std::uint64_t number, Hub& hub)
    : RoomMember(number),
      ws_(std::move(socket)),
      closeTimer_(ws_.get_executor()),
      hub_(hub),
      budget_(hub.limits().ratePerSecond) {
    hub_.add(number, *this);
}

Connection::~Connection() {
    hub_.remove(number());
}

void Connection::start() {
    tcp::socket& socket = beast::get_lowest_layer(ws_).socket();
    beast::error_code ignored;
    // Moves are a few bytes each and every client waits for its own echo.
    socket.set_option(tcp::no_delay(true), ignored);
    peer_ = peerOf(socket);
    ws_.set_option(timeoutsFor(hub_.limits()));
    ws_.read_message_max(hub_.limits().maxFrame);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& res) {
        res.set(beast::http::field::server, "dicerace-relay");
    }));
    ws_.async_accept(beast::bind_front_handler(&Connection::onAccept, shared_from_this()));
}

void Connection::onAccept(beast::error_code ec) {
    if (state_ != State::Opening) return finish("relay stopping");
    if (ec) {
        if (ec == beast::error::timeout) {
            finish("no WebSocket opened within the handshake time-out");
        } else {
            finish("no WebSocket opened (" + ec.message() + ")");
        }
        return;
    }
    state_ = State::Open;
    opened_ = true;
    ws_.text(true);
    logInfo("connection %llu opened from %s", n(number()), peer_.c_str());
    readNext();
}

void Connection::readNext() {
    ws_.async_read(buffer_, beast::bind_front_handler(&Connection::onRead, shared_from_this()));
}

void Connection::onRead(beast::error_code ec, std::size_t) {
    if (ec && state_ == State::Closing) {
        // The close we started ends the read too.
        return finish(ec == beast::error::timeout ? closeReason_ + ", the client never answered"
                                                  : closeReason_);
    }
    if (ec) {
        if (ec == websocket::error::closed) {
            finish("closed by the client (" + std::to_string(ws_.reason().code) + ")");
        } else if (ec == beast::error::timeout) {
            finish("no message within the idle time-out");
        } else if (ec == websocket::error::message_too_big) {
            closeWarns_ = true;
            finish("a message over " + std::to_string(hub_.limits().maxFrame) + " bytes");
        } else if (ec == websocket::error::bad_frame_payload) {
            // Beast has closed it (1007): passed on, the text would end the others' readers.
            closeWarns_ = true;
            finish("a text message that is not UTF-8");
        } else if (ec == websocket::condition::protocol_violation) {
            closeWarns_ = true;
            finish("it broke the WebSocket protocol (" + ec.message() + ")");
        } else {
            finish("connection lost (" + ec.message() + ")");
        }
        return;
    }
    if (state_ != State::Open) return;
    if (ws_.got_binary()) {
        return closeWith(websocket::close_code::unknown_data, "a binary frame", true);
    }
    if (!budget_.take()) {
        return closeWith(websocket::close_code::policy_error,
                         "more messages a second than the rate limit allows", true);
    }
    auto data = buffer_.cdata();
    handle(std::string_view(static_cast<const char*>(data.data()), data.size()));
    buffer_.consume(buffer_.size());
    if (state_ == State::Open) readNext();
}

void Connection::handle(std::string_view text) {
    if (!seated()) return handleFirst(text);
    std::string_view name = nameOf(text);
    if (name == online::kRoomFull) {
        hub_.lobby().closeToNewcomers(*this);
    } else if (name == online::kLeft) {
        // The client closes right after; it hears nothing more from its room.
        hub_.lobby().leave(*this);
        closeWith(websocket::close_code::normal, "left the match", false);
    } else if (online::isCreate(text)) {
        // Already seated: a second announcement changes nothing and means nothing to others.
    } else {
        hub_.lobby().relay(*this, std::make_shared<const std::string>(text));
    }
}

void Connection::handleFirst(std::string_view text) {
    if (online::isCreate(text)) {
        if (std::optional<online::CreateRequest> create = online::parseCreate(text)) {
            hub_.lobby().join(shared_from_this(), *create);
            return;
        }
    }
    // Whatever it is, this is no game client: a client announces itself before anything else.
    closeWith(websocket::close_code::policy_error, "its first message was not a create", true);
}

void Connection::deliver(const SharedText& text) {
    if (state_ != State::Open) return;
    queuedBytes_ += text->size();
    if (queuedBytes_ > hub_.limits().maxBacklog) {
        // A close frame would wait behind the unread messages: the socket goes at once.
        return drop("it does not read its messages");
    }
    queue_.push_back(text);
    if (!writing_) writeNext();
}

void Connection::writeNext() {
    writing_ = true;
    ws_.async_write(net::buffer(*queue_.front()),
                    beast::bind_front_handler(&Connection::onWrite, shared_from_this()));
}

void Connection::onWrite(beast::error_code ec, std::size_t) {
    writing_ = false;
    queuedBytes_ -= queue_.front()->size();
    queue_.pop_front();
    if (ec) {
        dropQueue();
        if (state_ != State::Open) return;
        // The read still pending ends with the socket.
        closeSocket();
        return finish("connection lost while sending (" + ec.message() + ")");
    }
    if (!queue_.empty() && state_ == State::Open) writeNext();
}

void Connection::closeWith(websocket::close_code code, const char* why, bool warn) {
    if (state_ != State::Open) return;
    state_ = State::Closing;
    closeReason_ = why;
    closeWarns_ = warn;
    dropQueue();
    ws_.async_close(code, beast::bind_front_handler(&Connection::onClose, shared_from_this()));
    // The close frame goes out only after a write in progress; a client that reads nothing
    // would hold that up for ever, so the closing handshake gets a time limit of its own.
    closeTimer_.expires_after(seconds(hub_.limits().handshakeSeconds));
    closeTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->state_ == State::Done) return;
        self->closeReason_ += ", the client never answered";
        self->closeSocket();
    });
}

void Connection::onClose(beast::error_code ec) {
    if (ec == beast::error::timeout) return finish(closeReason_ + ", the client never answered");
    finish(closeReason_);
}

void Connection::drop(const char* why) {
    if (state_ != State::Open) return;
    state_ = State::Closing;
    closeReason_ = why;
    closeWarns_ = true;
    dropQueue();
    closeSocket();
    // Called while the lobby goes through a room, so the room is left a moment later.
    net::post(ws_.get_executor(),
              [self = shared_from_this()] { self->finish(self->closeReason_); });
}

void Connection::closeSocket() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void Connection::stop() {
    if (state_ == State::Opening) {
        // No WebSocket yet to say goodbye on: the pending handshake ends with the socket.
        state_ = State::Closing;
        closeSocket();
        return;
    }
    closeWith(websocket::close_code::going_away, "relay stopping", false);
}

void Connection::dropQueue() {
    // The message being written stays until its write completes.
    std::size_t keep = writing_ ? 1 : 0;
    while (queue_.size() > keep) {
        queuedBytes_ -= queue_.back()->size();
        queue_.pop_back();
    }
}

void Connection::finish(const std::string& why) {
    if (state_ == State::Done) return;
    state_ = State::Done;
    closeTimer_.cancel();
    dropQueue();
    hub_.lobby().leave(*this);
    auto log = closeWarns_ ? logWarning : logInfo;
    if (opened_) {
        log("connection %llu closed: %s", n(number()), why.c_str());
    } else {
        log("connection %llu from %s closed: %s", n(number()), peer_.c_str(), why.c_str());
    }
}

}  // namespace relay
