/*
 * Runs a chain of asynchronous steps on one io_context: accepting a connection makes a session,
 * which does the TLS handshake if wanted, reads the upgrade request, answers it and then goes
 * round reading and echoing. Each step starts the next from its completion handler, so a failed
 * step simply ends its chain. The test's thread reaches the sessions by posting work to the server
 * thread and waiting for it, and reads the notes under a mutex.
 */
#pragma once

// The tests' own WebSocket server on 127.0.0.1, on a free port the system picks, plain or with
// TLS. It echoes every text (after a delay, if asked), notes what it received, and can go
// away in the middle of a connection. One thread of its own; the client under test stays on
// the test's thread and its own.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// With silent set, the certificate does not matter: accept() looks at silent first, and the
// connection never gets as far as TLS.
struct WsServerOptions {
    // Accept TCP connections but never answer the WebSocket handshake.
    bool silent = false;
    // Finish the handshake, then never read again (nor answer a ping): a server that froze.
    bool deaf = false;
    // TLS with this certificate (its own CA) and key; empty: plain.
    std::string certFile, keyFile;
    // Counted anew for each text, from when it reaches the front of the outbox. At 400 ms, three
    // texts arriving together go back after about 400, 800 and 1200 ms.
    std::chrono::milliseconds echoDelay{0};

    static WsServerOptions mute() {
        WsServerOptions o;
        o.silent = true;
        return o;
    }
    static WsServerOptions frozen() {
        WsServerOptions o;
        o.deaf = true;
        return o;
    }
    static WsServerOptions tls(std::string cert, std::string key) {
        WsServerOptions o;
        o.certFile = std::move(cert);
        o.keyFile = std::move(key);
        return o;
    }
    static WsServerOptions delayed(std::chrono::milliseconds delay) {
        WsServerOptions o;
        o.echoDelay = delay;
        return o;
    }
};

class WsTestServer {
public:
    // The acceptor's constructor already binds and listens, so a client may connect as soon as
    // this returns, even if the thread has not run yet.
    explicit WsTestServer(WsServerOptions options = {})
        : options_(std::move(options)), acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        if (secure()) {
            tls_.use_certificate_chain_file(options_.certFile);
            tls_.use_private_key_file(options_.keyFile, asio::ssl::context::pem);
        }
        // Port 0 was asked for, so the real number is known only now that the socket is bound.
        port_ = acceptor_.local_endpoint().port();
        // Must come before the thread starts: run() returns as soon as no work is pending, and
        // this accept is the first work.
        accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~WsTestServer() {
        // Makes run() return without waiting for open connections. The join then ensures that no
        // handler is still running while the members are destroyed.
        io_.stop();
        thread_.join();
    }
    WsTestServer(const WsTestServer&) = delete;
    WsTestServer& operator=(const WsTestServer&) = delete;

    std::string url(const std::string& path = "/") const {
        return std::string(secure() ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) +
               path;
    }
    int port() const { return port_; }

    // The server dies: every connection ends at once, without a closing handshake.
    void dropAll() {
        // The sessions stay in the list; their pending operations end with an error.
        onServerThread([this] {
            for (auto& s : sessions_) s->drop();
        });
    }
    // The server says goodbye to every client, properly.
    void closeAll() {
        // Returns once the closes are begun, not once the clients have answered them; a test has
        // to wait for goodbyes() or for its client.
        onServerThread([this] {
            for (auto& s : sessions_) s->close();
        });
    }

    std::vector<std::string> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Counts upgrades that were accepted, so a deaf server counts its clients and a silent one
    // stays at 0.
    int handshakes() const {
        std::lock_guard lock(mutex_);
        return handshakes_;
    }
    // Clients that ended with a closing handshake.
    int goodbyes() const {
        std::lock_guard lock(mutex_);
        return goodbyes_;
    }
    std::string lastTarget() const {
        std::lock_guard lock(mutex_);
        return lastTarget_;
    }

private:
    // Lets one list hold plain, TLS and mute connections alike.
    struct Session {
        virtual ~Session() = default;
        virtual void drop() = 0;
        virtual void close() = 0;
    };

    // Stream is the layer beneath the WebSocket: a TCP stream, or TLS over one. Handlers capture a
    // shared_ptr to the session, which keeps it and its buffers alive while an operation is
    // pending. It must therefore be owned by a shared_ptr before start() is called.
    template <class Stream>
    class Echo final : public Session, public std::enable_shared_from_this<Echo<Stream>> {
    public:
        // The extra arguments build the lower layer: the socket for plain, the socket and the TLS
        // context for wss.
        template <class... Args>
        Echo(WsTestServer& server, Args&&... args)
            : server_(server), ws_(std::forward<Args>(args)...), timer_(server.io_) {}

        void start() {
            auto self = this->shared_from_this();
            // A compile-time choice, because a plain TCP stream has no async_handshake to call.
            if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
                acceptWebSocket();
            } else {
                ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                                 [self](beast::error_code ec) {
                                                     if (!ec) self->acceptWebSocket();
                                                 });
            }
        }
        void drop() override {
            beast::error_code ignored;
            // Closes the socket under both TLS and WebSocket, so neither layer gets to send its
            // farewell. The error is ignored because the connection may have ended already.
            beast::get_lowest_layer(ws_).socket().close(ignored);
        }
        void close() override {
            ws_.async_close(websocket::close_code::going_away,
                            [self = this->shared_from_this()](beast::error_code) {});
        }

    private:
        // The request first, to note what it asked for; then the answer to it.
        void acceptWebSocket() {
            auto self = this->shared_from_this();
            beast::http::async_read(
                ws_.next_layer(), buffer_, request_, [self](beast::error_code ec, std::size_t) {
                    if (ec) return;
                    // Given the request already read, async_accept answers that one instead of
                    // reading another.
                    self->ws_.async_accept(self->request_, [self](beast::error_code e) {
                        if (e) return;
                        {
                            std::lock_guard lock(self->server_.mutex_);
                            ++self->server_.handshakes_;
                            self->server_.lastTarget_ = std::string(self->request_.target());
                        }
                        // Beast handles pings and close frames only while a read is running, so
                        // without one the client gets no answer at all, though the connection
                        // stays open.
                        if (!self->server_.options_.deaf) self->read();
                    });
                });
        }
        void read() {
            auto self = this->shared_from_this();
            ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
                // Reported when the connection ended through a closing handshake. A torn
                // connection gives another error and is not counted.
                if (ec == websocket::error::closed) {
                    std::lock_guard lock(self->server_.mutex_);
                    ++self->server_.goodbyes_;
                }
                if (ec) return;
                // Copied out before the buffer is emptied for the next message.
                std::string text = beast::buffers_to_string(self->buffer_.data());
                self->buffer_.consume(self->buffer_.size());
                {
                    // Noted before the echo is queued, so a test that has seen the echo will find
                    // the text in received().
                    std::lock_guard lock(self->server_.mutex_);
                    self->server_.received_.push_back(text);
                }
                self->echo(std::move(text));
                self->read();
            });
        }
        void echo(std::string text) {
            outbox_.push_back(std::move(text));
            // A stream allows one write at a time. The first text starts the chain; one that comes
            // while another is waiting or being written makes the size 2 or more and is left for
            // writeNext() to pick up.
            if (outbox_.size() == 1) writeNext();
        }
        void writeNext() {
            auto self = this->shared_from_this();
            timer_.expires_after(server_.options_.echoDelay);
            timer_.async_wait([self](beast::error_code ec) {
                if (ec) return;
                self->ws_.text(true);
                // The buffer merely points at the string, so the text stays at the front until the
                // write is done. Adding to the back of a deque does not move it.
                self->ws_.async_write(asio::buffer(self->outbox_.front()),
                                      [self](beast::error_code e, std::size_t) {
                                          if (e) return;
                                          self->outbox_.pop_front();
                                          if (!self->outbox_.empty()) self->writeNext();
                                      });
            });
        }

        WsTestServer& server_;
        websocket::stream<Stream> ws_;
        beast::http::request<beast::http::empty_body> request_;
        asio::steady_timer timer_;
        beast::flat_buffer buffer_;
        std::deque<std::string> outbox_;
    };

    // Holds a connection that will never hear an answer.
    struct Mute final : Session {
        explicit Mute(asio::ip::tcp::socket s) : socket(std::move(s)) {}
        // No WebSocket was ever set up here, so both ways of ending come down to closing the
        // socket.
        void drop() override { socket.close(); }
        void close() override { socket.close(); }
        asio::ip::tcp::socket socket;
    };

    bool secure() const { return !options_.certFile.empty(); }

    void accept() {
        acceptor_.async_accept([this](beast::error_code ec, asio::ip::tcp::socket socket) {
            // An error ends accepting for good, since the next accept is asked for at the end of
            // this handler.
            if (ec) return;
            if (options_.silent) {
                sessions_.push_back(std::make_shared<Mute>(std::move(socket)));
            } else if (secure()) {
                auto s = std::make_shared<Echo<beast::ssl_stream<beast::tcp_stream>>>(
                    *this, std::move(socket), tls_);
                sessions_.push_back(s);
                s->start();
            } else {
                auto s = std::make_shared<Echo<beast::tcp_stream>>(*this, std::move(socket));
                // Ended sessions are not taken out again; they are kept until the server is
                // destroyed.
                sessions_.push_back(s);
                s->start();
            }
            accept();
        });
    }

    // Runs work on the server thread and blocks until it is done, which is why capturing by
    // reference is sound. Calling it from the server thread would wait for itself forever.
    template <class Work>
    void onServerThread(Work work) {
        std::promise<void> done;
        asio::post(io_, [&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }

    WsServerOptions options_;
    // Declared before the acceptor, which is built on it.
    asio::io_context io_;
    asio::ssl::context tls_{asio::ssl::context::tls_server};
    asio::ip::tcp::acceptor acceptor_;
    int port_ = 0;
    std::vector<std::shared_ptr<Session>> sessions_;  // server thread only
    // Guards the four notes below, which the server thread writes and the test reads; mutable so
    // that const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
    int handshakes_ = 0;
    int goodbyes_ = 0;
    std::string lastTarget_;
    std::thread thread_;
};

}  // namespace nettest
