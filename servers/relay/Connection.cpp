#include "servers/relay/Connection.hpp"

#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/http/read.hpp>
#include <utility>

#include "online/protocol/Create.hpp"
#include "online/protocol/Messages.hpp"
#include "servers/relay/Hub.hpp"
#include "servers/relay/Log.hpp"

namespace relay {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Reads take what the socket has, up to this much at a time.
constexpr std::size_t kReadChunk = 4096;
// One write carries at most this many messages (two buffers each, within one sendmsg).
constexpr std::size_t kGatherMessages = 32;

unsigned long long n(std::uint64_t number) {
    return static_cast<unsigned long long>(number);
}

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(s));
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

SharedText closePayload(std::uint16_t code) {
    std::string payload(2, '\0');
    payload[0] = static_cast<char>(code >> 8);
    payload[1] = static_cast<char>(code & 0xFF);
    return std::make_shared<const std::string>(std::move(payload));
}

}  // namespace

Connection::Connection(tcp::socket s, std::uint64_t number, Hub& hub, Ticket ticket)
    : RoomMember(number),
      ws_(std::move(s)),
      timer_(ws_.get_executor()),
      idleTimer_(ws_.get_executor()),
      pingTimer_(ws_.get_executor()),
      hub_(hub),
      ticket_(std::move(ticket)),
      budget_(hub.limits().ratePerSecond) {
    hub_.add(number, *this);
}

Connection::Connection(tcp::socket s, Hub& hub, Carried carried)
    : RoomMember(carried.number),
      ws_(std::move(s)),
      timer_(ws_.get_executor()),
      idleTimer_(ws_.get_executor()),
      pingTimer_(ws_.get_executor()),
      hub_(hub),
      ticket_(std::move(carried.ticket)),
      state_(State::Open),
      opened_(true),
      peer_(std::move(carried.peer)),
      fragments_(std::move(carried.fragments)),
      inMessage_(carried.inMessage),
      budget_(carried.budget),
      lastMessage_(carried.lastMessage),
      lastHeard_(carried.lastHeard) {
    buffer_.commit(
        net::buffer_copy(buffer_.prepare(carried.unread.size()), net::buffer(carried.unread)));
    hub_.add(number(), *this);
}

Connection::~Connection() {
    hub_.remove(number());
}

tcp::socket& Connection::socket() {
    return beast::get_lowest_layer(ws_).socket();
}

void Connection::start() {
    beast::error_code ignored;
    // Moves are a few bytes each and every client waits for its own echo.
    socket().set_option(tcp::no_delay(true), ignored);
    peer_ = peerOf(socket());
    timer_.expires_after(seconds(hub_.limits().handshakeSeconds));
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->state_ != State::Opening) return;
        self->handshakeTimedOut_ = true;
        self->closeSocket();
    });
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { res.set(http::field::server, "dicerace-relay"); }));
    request_.emplace();
    request_->header_limit(8192);
    http::async_read(
        ws_.next_layer(), buffer_, *request_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRequest(ec); });
}

void Connection::onRequest(beast::error_code ec) {
    if (state_ != State::Opening) return finish("relay stopping");
    if (handshakeTimedOut_) return finish("no WebSocket opened within the handshake time-out");
    if (ec) return finish("no WebSocket opened (" + ec.message() + ")");
    accepting_ = true;
    ws_.async_accept(request_->get(),
                     beast::bind_front_handler(&Connection::onAccept, shared_from_this()));
}

void Connection::onAccept(beast::error_code ec) {
    if (state_ != State::Opening) return finish("relay stopping");
    if (handshakeTimedOut_) return finish("no WebSocket opened within the handshake time-out");
    if (ec) return finish("no WebSocket opened (" + ec.message() + ")");
    timer_.cancel();
    request_.reset();
    state_ = State::Open;
    opened_ = true;
    logInfo("connection %llu opened from %s", n(number()), peer_.c_str());
    lastMessage_ = lastHeard_ = Clock::now();
    if (hub_.stopping()) {
        // The relay began to stop while the client's handshake was being answered; the
        // client's answer to the close is read below.
        closeWith(ws::kGoingAway, "relay stopping", false);
    } else {
        watchTimers();
    }
    // A client may send its first frames right behind its request.
    if (takeFrames()) readMore();
}

void Connection::watchTimers() {
    if (hub_.limits().idleSeconds > 0) watchIdle(seconds(hub_.limits().idleSeconds));
    if (hub_.limits().pingSeconds > 0) watchPing(seconds(hub_.limits().pingSeconds));
}

void Connection::resume(const online::CreateRequest& create) {
    watchTimers();
    place(create);
    if (state_ == State::Moving) {
        if (writesIdle()) handOver();
        return;
    }
    if (hub_.stopping()) stop();
    if (takeFrames()) readMore();
}

void Connection::readMore() {
    socket().async_read_some(
        buffer_.prepare(kReadChunk),
        beast::bind_front_handler(&Connection::onReadSome, shared_from_this()));
}

void Connection::onReadSome(beast::error_code ec, std::size_t bytes) {
    if (state_ == State::Done) return;
    if (ec) {
        if (state_ == State::Closing) return finish(closeReason_);
        return finish("connection lost (" + ec.message() + ")");
    }
    buffer_.commit(bytes);
    lastHeard_ = Clock::now();
    if (takeFrames()) readMore();
}

bool Connection::takeFrames() {
    for (;;) {
        if (state_ == State::Done) return false;
        if (state_ == State::Closing && !awaitReply_) {
            // Nothing more is read from this client: its bytes go until it hangs up.
            buffer_.consume(buffer_.size());
            return true;
        }
        auto data = buffer_.data();
        ws::ParsedFrame frame = ws::parseClientFrame(static_cast<char*>(data.data()), data.size(),
                                                     hub_.limits().maxFrame);
        if (frame.status == ws::ParsedFrame::Status::NeedMore) return true;
        if (frame.status == ws::ParsedFrame::Status::Complete) {
            if (frame.opcode != ws::Opcode::Pong) lastMessage_ = Clock::now();
            onFrame(frame);
            buffer_.consume(frame.size);
            if (state_ == State::Moving) {
                // The rest of the buffer goes along; the writes in progress end first.
                if (writesIdle()) handOver();
                return false;
            }
        } else if (state_ != State::Open) {
            // Closing already: past a frame that cannot be read there is no close frame to
            // find, so the rest is thrown away until the client hangs up.
            awaitReply_ = false;
            if (closeSent_ && writing_ == 0) hangUpAfterClose();
        } else if (frame.fault == ws::kTooBig) {
            closeWith(ws::kTooBig, tooBig(), true, false);
        } else {
            closeWith(ws::kProtocolError, "it broke the WebSocket protocol", true, false);
        }
    }
}

std::string Connection::tooBig() const {
    return "a message over " + std::to_string(hub_.limits().maxFrame) + " bytes";
}

void Connection::onFrame(const ws::ParsedFrame& frame) {
    if (frame.opcode == ws::Opcode::Close) return onPeerClose(frame.payload);
    // Closing: only the client's close frame matters now.
    if (state_ != State::Open) return;
    const std::size_t max = hub_.limits().maxFrame;
    switch (frame.opcode) {
        case ws::Opcode::Text:
            if (inMessage_) {
                return closeWith(ws::kProtocolError, "it broke the WebSocket protocol", true,
                                 false);
            }
            if (frame.fin) return onMessage(frame.payload);
            fragments_.assign(frame.payload);
            inMessage_ = true;
            return;
        case ws::Opcode::Continuation:
            if (!inMessage_) {
                return closeWith(ws::kProtocolError, "it broke the WebSocket protocol", true,
                                 false);
            }
            if (fragments_.size() + frame.payload.size() > max) {
                return closeWith(ws::kTooBig, tooBig(), true, false);
            }
            fragments_.append(frame.payload);
            if (!frame.fin) return;
            inMessage_ = false;
            onMessage(fragments_);
            fragments_.clear();
            return;
        case ws::Opcode::Binary:
            return closeWith(ws::kUnsupportedData, "a binary frame", true);
        case ws::Opcode::Ping:
            if (!budget_.take()) {
                return closeWith(ws::kPolicy, "more messages a second than the rate limit allows",
                                 true);
            }
            return queue(std::make_shared<const std::string>(frame.payload), ws::Opcode::Pong);
        default:  // a pong
            return;
    }
}

void Connection::onMessage(std::string_view text) {
    if (!ws::isUtf8(text)) {
        // Passed on, the text would end the readers of everybody else in the room.
        return closeWith(ws::kInvalidPayload, "a text message that is not UTF-8", true);
    }
    if (!budget_.take()) {
        return closeWith(ws::kPolicy, "more messages a second than the rate limit allows", true);
    }
    handle(text);
}

void Connection::handle(std::string_view text) {
    if (!seated()) return handleFirst(text);
    std::string_view name = nameOf(text);
    if (name == online::kRoomFull) {
        hub_.lobby().closeToNewcomers(*this);
    } else if (name == online::kLeft) {
        // The client closes right after; it hears nothing more from its room.
        hub_.lobby().leave(*this);
        closeWith(ws::kNormal, "left the match", false);
    } else if (online::isCreate(text)) {
        // Already seated: a second announcement changes nothing and means nothing to others.
    } else {
        hub_.lobby().relay(*this, std::make_shared<const std::string>(text));
    }
}

void Connection::handleFirst(std::string_view text) {
    if (online::isCreate(text)) {
        if (std::optional<online::CreateRequest> create = online::parseCreate(text)) {
            return place(*create);
        }
    }
    // Whatever it is, this is no game client: a client announces itself before anything else.
    closeWith(ws::kPolicy, "its first message was not a create", true);
}

void Connection::place(const online::CreateRequest& create) {
    const std::size_t target = hub_.claim(create.friendRoomCode);
    if (target == hub_.index()) {
        hub_.lobby().join(shared_from_this(), create);
        return;
    }
    state_ = State::Moving;
    moveTo_ = target;
    moving_ = create;
}

void Connection::handOver() {
    state_ = State::Moved;
    timer_.cancel();
    idleTimer_.cancel();
    pingTimer_.cancel();
    Carried c;
    c.number = number();
    c.ticket = std::move(ticket_);
    c.peer = peer_;
    auto data = buffer_.data();
    c.unread.assign(static_cast<const char*>(data.data()), data.size());
    c.fragments = std::move(fragments_);
    c.inMessage = inMessage_;
    c.budget = budget_;
    c.lastMessage = lastMessage_;
    c.lastHeard = lastHeard_;
    c.create = std::move(*moving_);
    beast::error_code ec;
    const tcp::socket::protocol_type protocol = socket().local_endpoint(ec).protocol();
    // No operation is pending on the socket: reads stopped at the create, writes are done.
    const int fd = ec ? -1 : socket().release(ec);
    if (ec || fd < 0) {
        logWarning("connection %llu could not move to its room's loop (%s)", n(number()),
                   ec.message().c_str());
        closeSocket();
        return;
    }
    logInfo("connection %llu moves to loop %zu, which holds its room", n(number()), moveTo_);
    hub_.handOver(moveTo_, fd, protocol, std::move(c));
}

void Connection::onPeerClose(std::string_view payload) {
    if (state_ == State::Closing) {
        // The answer to our close.
        closeSocket();
        return finish(closeReason_);
    }
    if (state_ != State::Open) return;
    int code = payload.size() >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) |
                                         static_cast<unsigned char>(payload[1])
                                   : 1005;
    // Our close frame answers theirs; then the connection ends.
    closeWith(ws::kNormal, "closed by the client (" + std::to_string(code) + ")", false, false);
}

void Connection::deliver(const SharedText& text) {
    if (state_ != State::Open) return;
    if (queuedBytes_ + text->size() > hub_.limits().maxBacklog) {
        // A close frame would wait behind the unread messages: the socket goes at once.
        return drop("it does not read its messages");
    }
    queue(text, ws::Opcode::Text);
}

void Connection::queue(SharedText payload, ws::Opcode opcode) {
    queuedBytes_ += payload->size();
    queue_.push_back({std::move(payload), opcode});
    if (writing_ != 0 || flushPosted_) return;
    flushPosted_ = true;
    net::post(socket().get_executor(), [self = shared_from_this()] { self->flush(); });
}

void Connection::flush() {
    flushPosted_ = false;
    if (state_ == State::Done || state_ == State::Moved || writing_ != 0) return;
    if (!queue_.empty() && !closeSent_) return writeNext();
    // A move waits until what was queued for the client has gone out.
    if (state_ == State::Moving) handOver();
}

void Connection::writeNext() {
    std::size_t count = std::min(queue_.size(), kGatherMessages);
    if (headers_.size() < count) headers_.resize(count);
    gather_.clear();
    std::size_t taken = 0;
    while (taken < count) {
        const Outgoing& out = queue_[taken];
        std::uint8_t* header = headers_[taken].data();
        std::size_t size = ws::writeServerHeader(header, out.opcode, out.payload->size());
        gather_.emplace_back(header, size);
        if (!out.payload->empty()) gather_.emplace_back(out.payload->data(), out.payload->size());
        ++taken;
        // Nothing goes after a close frame.
        if (out.opcode == ws::Opcode::Close) {
            closeSent_ = true;
            break;
        }
    }
    writing_ = taken;
    net::async_write(socket(), gather_,
                     beast::bind_front_handler(&Connection::onWrite, shared_from_this()));
}

void Connection::onWrite(beast::error_code ec, std::size_t) {
    for (std::size_t i = 0; i < writing_; ++i) {
        queuedBytes_ -= queue_.front().payload->size();
        queue_.pop_front();
    }
    writing_ = 0;
    if (state_ == State::Done || state_ == State::Moved) return;
    if (state_ == State::Moving && !ec) {
        if (queue_.empty()) return handOver();
        return writeNext();
    }
    if (ec) {
        dropQueue();
        closeSocket();
        if (state_ == State::Closing) return finish(closeReason_);
        return finish("connection lost while sending (" + ec.message() + ")");
    }
    if (closeSent_ && !awaitReply_) return hangUpAfterClose();
    if (!queue_.empty() && !closeSent_) writeNext();
}

void Connection::closeWith(ws::CloseCode code, std::string why, bool warn, bool awaitReply) {
    if (state_ != State::Open && state_ != State::Moving) return;
    state_ = State::Closing;
    closeReason_ = std::move(why);
    closeWarns_ = warn;
    awaitReply_ = awaitReply;
    idleTimer_.cancel();
    pingTimer_.cancel();
    dropQueue();
    queue(closePayload(code), ws::Opcode::Close);
    // The close frame goes out only after a write in progress; a client that reads nothing
    // would hold that up for ever, so the closing handshake has a time limit.
    timer_.expires_after(seconds(hub_.limits().handshakeSeconds));
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->state_ == State::Done) return;
        self->closeSocket();
        self->finish(self->closeReason_ + ", the client never answered");
    });
}

void Connection::drop(const char* why) {
    if (state_ != State::Open && state_ != State::Moving) return;
    state_ = State::Closing;
    closeReason_ = why;
    closeWarns_ = true;
    awaitReply_ = false;
    dropQueue();
    closeSocket();
    // Called while the lobby goes through a room, so the room is left a moment later.
    net::post(ws_.get_executor(),
              [self = shared_from_this()] { self->finish(self->closeReason_); });
}

void Connection::hangUpAfterClose() {
    // Closing the socket with the client's bytes unread would reset the connection before it
    // reads our close frame; it hangs up when it has read it.
    beast::error_code ignored;
    socket().shutdown(tcp::socket::shutdown_send, ignored);
}

void Connection::closeSocket() {
    beast::error_code ignored;
    socket().shutdown(tcp::socket::shutdown_both, ignored);
    socket().close(ignored);
}

void Connection::watchIdle(Clock::duration after) {
    idleTimer_.expires_after(after);
    idleTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->state_ != State::Open) return;
        const auto limit = seconds(self->hub_.limits().idleSeconds);
        const auto quiet = Clock::now() - self->lastMessage_;
        if (quiet < limit) return self->watchIdle(limit - quiet);
        self->closeWith(ws::kGoingAway, "no message within the idle time-out", false);
    });
}

void Connection::watchPing(Clock::duration after) {
    pingTimer_.expires_after(after);
    pingTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->state_ != State::Open) return;
        const auto now = Clock::now();
        // Anything heard since the ping answers it.
        if (self->pinged_ && self->lastHeard_ < self->pingedAt_) {
            return self->closeWith(ws::kGoingAway, "no answer to a ping", false);
        }
        self->pinged_ = false;
        const auto limit = seconds(self->hub_.limits().pingSeconds);
        const auto quiet = now - self->lastHeard_;
        if (quiet < limit) return self->watchPing(limit - quiet);
        // A peer that vanished without a word (a phone gone out of range) answers nothing.
        self->pinged_ = true;
        self->pingedAt_ = now;
        self->queue(std::make_shared<const std::string>(), ws::Opcode::Ping);
        self->watchPing(limit);
    });
}

void Connection::roomLost() {
    closeWith(ws::kGoingAway, "its room ended with the relay node that kept it", true);
}

void Connection::stop() {
    if (state_ == State::Opening) {
        // The answer to its handshake is on its way: it is told once that has gone.
        if (accepting_) return;
        // No WebSocket yet to say goodbye on: the pending handshake ends with the socket.
        state_ = State::Closing;
        closeSocket();
        return;
    }
    if (state_ == State::Moving || state_ == State::Moved) {
        // The loop it moves to stops it.
        return;
    }
    closeWith(ws::kGoingAway, "relay stopping", false);
}

void Connection::dropQueue() {
    // The messages being written stay until their write completes.
    while (queue_.size() > writing_) {
        queuedBytes_ -= queue_.back().payload->size();
        queue_.pop_back();
    }
}

void Connection::finish(const std::string& why) {
    if (state_ == State::Done) return;
    state_ = State::Done;
    timer_.cancel();
    idleTimer_.cancel();
    pingTimer_.cancel();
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
