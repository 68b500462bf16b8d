#pragma once

// The listening socket: accepts connections and hands each to a new Connection, up to the
// connection limit.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>

#include "servers/relay/Hub.hpp"

namespace relay {

class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(boost::asio::io_context& io, Hub& hub);

    // Binds and listens; the port bound, or -1 (with the reason on stderr).
    int open(const std::string& address, int port);
    void start();
    // Takes no more connections; those already made go on.
    void stop();

private:
    void acceptNext();
    void onAccept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket);

    Hub& hub_;
    boost::asio::ip::tcp::acceptor acceptor_;
    // Accepting again a little later when it failed (out of file descriptors, say).
    boost::asio::steady_timer retry_;
    bool stopped_ = false;
};

}  // namespace relay
