#include "servers/relay/Listener.hpp"

#include <chrono>
#include <utility>

#include "servers/relay/Connection.hpp"
#include "servers/relay/Log.hpp"

namespace relay {

namespace net = boost::asio;
using tcp = net::ip::tcp;

Listener::Listener(net::io_context& io, Hub& hub) : hub_(hub), acceptor_(io), retry_(io) {
}

int Listener::open(const std::string& address, int port) {
    boost::system::error_code ec;
    net::ip::address ip = net::ip::make_address(address, ec);
    if (ec) {
        logWarning("cannot listen on %s:%d: not an IP address", address.c_str(), port);
        return -1;
    }
    tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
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

void Listener::acceptNext() {
    acceptor_.async_accept(
        [self = shared_from_this()](boost::system::error_code ec, tcp::socket socket) {
            self->onAccept(ec, std::move(socket));
        });
}

void Listener::onAccept(boost::system::error_code ec, tcp::socket socket) {
    if (stopped_) return;
    if (ec) {
        logWarning("accepting a connection failed (%s); trying again", ec.message().c_str());
        retry_.expires_after(std::chrono::milliseconds(100));
        retry_.async_wait([self = shared_from_this()](boost::system::error_code waited) {
            if (!waited && !self->stopped_) self->acceptNext();
        });
        return;
    }
    if (hub_.connections() >= static_cast<std::size_t>(hub_.limits().maxConnections)) {
        logWarning("refused a connection: %zu connections already (--max-connections)",
                   hub_.connections());
        boost::system::error_code ignored;
        socket.close(ignored);
    } else {
        std::make_shared<Connection>(std::move(socket), hub_.nextNumber(), hub_)->start();
    }
    acceptNext();
}

}  // namespace relay
