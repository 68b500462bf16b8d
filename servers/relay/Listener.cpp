/*
 * Opens the relay's port and turns each admitted socket into a running Connection on one of the
 * loops. open() comes first, then start(); from there acceptNext() and onAccept() call each other,
 * with one accept pending at a time. An accepted socket goes through admit(), which yields a
 * ticket or closes it, and is then posted to its loop. The accept and retry handlers themselves
 * run on loop 0.
 */
#include "servers/relay/Listener.hpp"

#include <boost/asio/post.hpp>
#include <chrono>
#include <utility>

#include "servers/relay/Connection.hpp"
#include "servers/relay/Log.hpp"

namespace relay {

namespace net = boost::asio;
using tcp = net::ip::tcp;

Listener::Listener(Loops& loops)
    : loops_(loops), acceptor_(loops.hub(0).io()), retry_(loops.hub(0).io()) {
}

int Listener::open(const std::string& address, int port) {
    boost::system::error_code ec;
    net::ip::address ip = net::ip::make_address(address, ec);
    if (ec) {
        logWarning("cannot listen on %s:%d: not an IP address", address.c_str(), port);
        return -1;
    }
    tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    // Names the last stage tried: when bind fails, listen is skipped and the warning reads "bind
    // failed".
    const char* step = "open";
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) {
        // A restart right after a stop may take the port again; a second relay may not.
        acceptor_.set_option(net::socket_base::reuse_address(true), ec);
        step = "bind";
        acceptor_.bind(endpoint, ec);
    }
    if (!ec) {
        step = "listen";
        acceptor_.listen(net::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        logWarning("cannot listen on %s:%d: %s failed (%s)", address.c_str(), port, step,
                   ec.message().c_str());
        return -1;
    }
    // Port 0 lets the system choose a free port, so the number is read back from the socket.
    return acceptor_.local_endpoint().port();
}

void Listener::start() {
    acceptNext();
}

void Listener::stop() {
    stopped_ = true;
    boost::system::error_code ignored;
    retry_.cancel();
    acceptor_.close(ignored);
}

// The loop is chosen before the accept because the new socket is tied to that loop's io_context;
// the index travels along so that onAccept() posts to the same loop.
void Listener::acceptNext() {
    const std::size_t loop = loops_.nextLoop();
    acceptor_.async_accept(
        loops_.hub(loop).io(),
        [self = shared_from_this(), loop](boost::system::error_code ec, tcp::socket socket) {
            self->onAccept(ec, std::move(socket), loop);
        });
}

namespace {

// 127.0.0.1 or ::1: a proxy in front of the relay, or the operator's own tools, which speak
// for many players from the one address.
bool isThisMachine(const net::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return isThisMachine(net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()));
    }
    return address == net::ip::address_v4::loopback() || address == net::ip::address_v6::loopback();
}

}  // namespace

Ticket Listener::admit(tcp::socket& socket) {
    boost::system::error_code ec;
    const tcp::endpoint remote = socket.remote_endpoint(ec);
    const std::string address = ec ? std::string() : remote.address().to_string();
    Admission::Answer answer =
        loops_.admission().admit(ec || isThisMachine(remote.address()) ? "" : address);
    const Limits& limits = loops_.hub(0).limits();
    if (answer.refusal == Admission::Refusal::TooMany) {
        logWarning("refused a connection: %zu connections already (--max-connections)",
                   loops_.admission().connections());
    } else if (answer.refusal == Admission::Refusal::TooManyFromAddress) {
        logWarning(
            "refused a connection from %s: %d connections from there already "
            "(--max-per-address)",
            address.c_str(), limits.maxPerAddress);
    }
    if (!answer.ticket) {
        boost::system::error_code ignored;
        socket.close(ignored);
    }
    return std::move(answer.ticket);
}

void Listener::onAccept(boost::system::error_code ec, tcp::socket socket, std::size_t loop) {
    // stop() ends the pending accept with an error; without this check that would be logged and
    // retried.
    if (stopped_) return;
    if (ec) {
        logWarning("accepting a connection failed (%s); trying again", ec.message().c_str());
        // A lasting failure would otherwise fail again at once and keep loop 0 spinning.
        retry_.expires_after(std::chrono::milliseconds(100));
        retry_.async_wait([self = shared_from_this()](boost::system::error_code waited) {
            // A timer that had already expired when stop() cancelled it reports no error, hence
            // the second test.
            if (!waited && !self->stopped_) self->acceptNext();
        });
        return;
    }
    if (Ticket ticket = admit(socket)) {
        Hub& hub = loops_.hub(loop);
        const std::uint64_t number = loops_.nextNumber();
        // The connection is made and started on its own loop's thread.
        net::post(hub.io(), [&hub, number, s = std::move(socket), t = std::move(ticket)]() mutable {
            auto connection = std::make_shared<Connection>(std::move(s), number, hub, std::move(t));
            connection->start();
            // stopAll() reaches the connections already in the hub's list; one still waiting in
            // this post is not there yet, so it is stopped here.
            if (hub.stopping()) connection->stop();
        });
    }
    acceptNext();
}

}  // namespace relay
