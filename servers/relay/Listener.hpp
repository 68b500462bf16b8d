#pragma once

// The listening socket, on loop 0: accepts connections and hands each to a new Connection
// on the loops in turn, within the connection limits.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>

#include "servers/relay/Loops.hpp"

namespace relay {

class Listener : public std::enable_shared_from_this<Listener> {
public:
    explicit Listener(Loops& loops);

    // Binds and listens; the port bound, or -1 (with the reason on stderr).
    int open(const std::string& address, int port);
    void start();
    // Takes no more connections; those already made go on.
    void stop();

private:
    void acceptNext();
    void onAccept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket,
                  std::size_t loop);
    // Whether the limits take one more connection from `socket`'s address; a refused
    // connection is closed.
    Ticket admit(boost::asio::ip::tcp::socket& socket);

    Loops& loops_;
    boost::asio::ip::tcp::acceptor acceptor_;
    // Accepting again a little later when it failed (out of file descriptors, say).
    boost::asio::steady_timer retry_;
    bool stopped_ = false;
};

}  // namespace relay
