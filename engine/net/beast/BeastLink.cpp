#include "engine/net/beast/BeastLink.hpp"

#include <boost/asio/executor_work_guard.hpp>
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
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine::beastws {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// How long a link being destroyed right after close() gives the closing handshake, so that
// the server hears a proper goodbye; a server that is slower gets a plain TCP close.
constexpr auto kGoodbye = std::chrono::milliseconds(250);

std::chrono::steady_clock::duration lengthOf(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// The client's TLS settings: the server's certificate must chain to a trusted CA (the file's,
// or the system's) and name the host; made before the stream, which takes them on.
struct Tls {
    ssl::context context{ssl::context::tls_client};
    std::string error;  // why the CA certificates could not be read; empty when they could

    explicit Tls(const std::string& caFile) {
        ErrorCode ec;
        context.set_verify_mode(ssl::verify_peer, ec);
        if (caFile.empty())
            context.set_default_verify_paths(ec);
        else
            context.load_verify_file(caFile, ec);
        if (ec) error = "cannot read the CA certificates '" + caFile + "': " + ec.message();
    }
};

// Whether a link being destroyed need still hear of a name lookup. A lookup cannot be
// cancelled, so it runs on a thread of its own that nobody waits for; it hands its answer in
// only while the link is there.
struct LookupGate {
    std::mutex mutex;
    bool wanted = true;
};

template <bool Secure>
using StreamOf = std::conditional_t<Secure, websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
                                    websocket::stream<beast::tcp_stream>>;

template <bool Secure>
StreamOf<Secure> makeStream(asio::io_context& io, ssl::context& tls) {
    if constexpr (Secure)
        return StreamOf<Secure>(io, tls);
    else
        return StreamOf<Secure>(io);
}

// Everything past the constructor and the main thread's three requests runs on thread_.
template <bool Secure>
class StreamLink final : public Link {
public:
    StreamLink(LinkSettings settings, LinkEvents events)
        : settings_(std::move(settings)),
          events_(std::move(events)),
          tls_(Secure ? settings_.caFile : std::string{}),
          ws_(makeStream<Secure>(io_, tls_.context)),
          deadline_(io_) {
        asio::post(io_, [this] { begin(); });
        thread_ = std::thread([this] { run(); });
    }
    ~StreamLink() override {
        {
            std::lock_guard lock(gate_->mutex);
            gate_->wanted = false;
        }
        {
            std::unique_lock lock(doneMutex_);
            if (closeAsked_) doneChanged_.wait_for(lock, kGoodbye, [this] { return done_; });
        }
        io_.stop();
        thread_.join();
    }
    StreamLink(const StreamLink&) = delete;
    StreamLink& operator=(const StreamLink&) = delete;

    void send(std::string text) override {
        asio::post(io_, [this, text = std::move(text)]() mutable { queue(std::move(text)); });
    }
    void startReading() override {
        asio::post(io_, [this] { read(); });
    }
    void close() override {
        {
            std::lock_guard lock(doneMutex_);
            closeAsked_ = true;
        }
        asio::post(io_, [this] { shutDown(); });
    }

private:
    void run() {
        for (;;) {
            try {
                io_.run();
                return;
            } catch (const std::exception& e) {
                fail(std::string("the WebSocket client failed: ") + e.what());
            }
        }
    }

    // Dialling: lookup, TCP, TLS, the WebSocket handshake, all within the wait time.
    void begin() {
        deadline_.expires_after(lengthOf(settings_.waitSeconds));
        deadline_.async_wait([this](ErrorCode ec) {
            if (!ec && !opened_)
                fail("no answer from " + settings_.url.hostHeader + " within " +
                     secondsText(settings_.waitSeconds));
        });
        if (!tls_.error.empty()) return fail(tls_.error);
        ErrorCode ec;
        const auto address = asio::ip::make_address(settings_.url.host, ec);
        if (!ec)
            dial({tcp::endpoint(address, static_cast<unsigned short>(std::stoi(port())))});
        else
            lookUp();
    }
    const std::string& port() const { return settings_.url.port; }

    void lookUp() {
        std::thread([this, gate = gate_, host = settings_.url.host, port = port()] {
            ErrorCode ec;
            std::vector<tcp::endpoint> found;
            {
                asio::io_context own;
                tcp::resolver resolver(own);
                for (const auto& entry : resolver.resolve(host, port, ec))
                    found.push_back(entry.endpoint());
            }
            std::lock_guard lock(gate->mutex);
            if (!gate->wanted) return;
            asio::post(io_, [this, ec, found = std::move(found)] {
                if (ec) return fail("cannot find " + settings_.url.host + ": " + ec.message());
                dial(found);
            });
        }).detach();
    }

    void dial(const std::vector<tcp::endpoint>& endpoints) {
        if (ended_) return;
        beast::get_lowest_layer(ws_).async_connect(
            endpoints, [this](ErrorCode ec, const tcp::endpoint&) {
                if (ec) return fail(failure("cannot connect to", ec));
                if constexpr (Secure)
                    shakeTls();
                else
                    shakeWebSocket();
            });
    }

    void shakeTls() {
        if (ended_) return;
        auto& tls = ws_.next_layer();
        const std::string& host = settings_.url.host;
        ErrorCode ec;
        asio::ip::make_address(host, ec);
        // The name the server should show a certificate for; an address has none to send.
        if (ec)
            SSL_ctrl(tls.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                     const_cast<char*>(host.c_str()));
        tls.set_verify_mode(ssl::verify_peer);
        tls.set_verify_callback(ssl::host_name_verification(host));
        tls.async_handshake(ssl::stream_base::client, [this](ErrorCode e) {
            if (e) return fail(failure("no secure connection to", e));
            shakeWebSocket();
        });
    }

    void shakeWebSocket() {
        if (ended_) return;
        ws_.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "dicerace");
        }));
        ws_.async_handshake(settings_.url.hostHeader, settings_.url.target, [this](ErrorCode ec) {
            if (ec) return fail(failure("no WebSocket handshake with", ec));
            opened();
        });
    }

    void opened() {
        if (ended_) return;
        opened_ = true;
        deadline_.cancel();
        // From now on a silent server is asked with a ping after the wait time, and counts
        // as gone when nothing has come in another wait time later.
        websocket::stream_base::timeout timeout;
        timeout.handshake_timeout = lengthOf(settings_.waitSeconds);  // the closing one
        timeout.idle_timeout = lengthOf(2 * settings_.waitSeconds);
        timeout.keep_alive_pings = true;
        ws_.set_option(timeout);
        events_.opened();
    }

    void read() {
        if (ended_ || closing_ || !opened_ || reading_) return;
        reading_ = true;
        readNext();
    }
    void readNext() {
        ws_.async_read(buffer_, [this](ErrorCode ec, std::size_t) {
            if (ec == websocket::error::closed) return fail("the server closed the connection");
            if (ec) return fail(failure("lost the connection to", ec));
            const std::string text = beast::buffers_to_string(buffer_.data());
            buffer_.consume(buffer_.size());
            if (!closing_ && events_.message) events_.message(text);
            readNext();
        });
    }

    void queue(std::string text) {
        if (!opened_ || ended_ || closing_) return;
        outbox_.push_back(std::move(text));
        if (outbox_.size() == 1) writeNext();
    }
    void writeNext() {
        ws_.text(true);
        ws_.async_write(asio::buffer(outbox_.front()), [this](ErrorCode ec, std::size_t) {
            if (ec) return fail(failure("lost the connection to", ec));
            outbox_.pop_front();
            if (!outbox_.empty())
                writeNext();
            else if (closing_)
                sayGoodbye();
        });
    }

    // close(): what was sent before goes out first, then the closing handshake.
    void shutDown() {
        if (closing_) return;
        closing_ = true;
        if (ended_ || !opened_) return end();
        if (outbox_.empty()) sayGoodbye();
    }
    void sayGoodbye() {
        if (ended_) return;
        ws_.async_close(websocket::close_code::normal, [this](ErrorCode) { end(); });
    }

    void fail(const std::string& why) {
        if (ended_) return;
        end();
        if (!closing_) events_.failed(why);
    }
    void end() {
        ended_ = true;
        deadline_.cancel();
        ErrorCode ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        std::lock_guard lock(doneMutex_);
        done_ = true;
        doneChanged_.notify_all();
    }
    std::string failure(const char* what, const ErrorCode& ec) const {
        return std::string(what) + " " + settings_.url.hostHeader + ": " + ec.message();
    }

    const LinkSettings settings_;
    const LinkEvents events_;
    asio::io_context io_;
    // The thread runs until the link is destroyed, also while no read is asked for yet.
    asio::executor_work_guard<asio::io_context::executor_type> busy_ = asio::make_work_guard(io_);
    Tls tls_;
    StreamOf<Secure> ws_;
    asio::steady_timer deadline_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    const std::shared_ptr<LookupGate> gate_ = std::make_shared<LookupGate>();
    bool opened_ = false;
    bool reading_ = false;
    bool closing_ = false;
    bool ended_ = false;
    // Shared with the main thread: whether the link has finished, for the goodbye.
    std::mutex doneMutex_;
    std::condition_variable doneChanged_;
    bool closeAsked_ = false;
    bool done_ = false;
    std::thread thread_;  // last: it starts once everything above is there
};
}  // namespace

std::unique_ptr<Link> openLink(LinkSettings settings, LinkEvents events) {
    if (settings.url.secure)
        return std::make_unique<StreamLink<true>>(std::move(settings), std::move(events));
    return std::make_unique<StreamLink<false>>(std::move(settings), std::move(events));
}

}  // namespace engine::beastws
