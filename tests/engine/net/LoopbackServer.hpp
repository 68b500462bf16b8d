#pragma once

// The tests' own web server on 127.0.0.1, on a free port the system picks, with a fixed set
// of pages. It answers from its own threads; the client under test stays on the test's.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// What the server saw of the last form post.
struct ReceivedForm {
    std::string method;
    std::string contentType;
    std::string body;  // as it came over the wire, still encoded
};

class LoopbackServer {
public:
    LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}
    // An https server (an httplib::SSLServer) instead.
    LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        addPages();
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        release();
        server_->stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    ReceivedForm lastForm() const {
        std::lock_guard lock(mutex_);
        return lastForm_;
    }
    // "/held" answers once this is called (or after 10 s, so that no test can hang on it).
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        releasedChanged_.notify_all();
    }

private:
    void addPages() {
        server_->Get("/page",
                     [](const auto&, auto& res) { res.set_content("the page", "text/plain"); });
        server_->Get("/empty", [](const auto&, auto& res) { res.status = 200; });
        server_->Get("/fail", [](const auto&, auto& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server_->Get("/missing", [](const auto&, auto& res) { res.status = 404; });
        server_->Get("/moved", [](const auto&, auto& res) { res.set_redirect("/page"); });
        server_->Get("/delayed", [](const auto&, auto& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("worth the wait", "text/plain");
        });
        server_->Get("/held", [this](const auto&, auto& res) {
            std::unique_lock lock(mutex_);
            releasedChanged_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_->Post("/form", [this](const auto& req, auto& res) {
            std::lock_guard lock(mutex_);
            lastForm_ = {req.method, req.get_header_value("Content-Type"), req.body};
            res.set_content("received", "text/plain");
        });
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable releasedChanged_;
    bool released_ = false;
    ReceivedForm lastForm_;
};

// A loopback port that is bound but not listening, for as long as this lives: a connection
// to it is refused, and nobody else can start listening there meanwhile.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/page"; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace nettest
