#include "servers/backend/HttpService.hpp"

#include <sys/socket.h>

#include <chrono>
#include <cstdio>

#include "servers/backend/Requests.hpp"

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

// When the request now being handled on this thread began (set before routing).
thread_local Clock::time_point requestStart{};

// httplib matches paths as regular expressions; the dots in ours are plain dots.
std::string exactPattern(const std::string& path) {
    std::string pattern;
    for (char c : path) {
        if (c == '.') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// httplib's own choice adds SO_REUSEPORT, which lets a second backend bind the same port
// and silently take half of the requests to another database. Only a restart right after
// a stop may reuse the port.
void exclusivePort(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

const char* reasonFor(int status) {
    switch (status) {
        case 404:
            return "not found";
        case 413:
            return "request body too large";
        case 429:
            return "too many requests";
        default:
            return "request refused";
    }
}

void logRequest(const httplib::Request& req, const httplib::Response& res) {
    if (requestStart == Clock::time_point{}) {
        std::fprintf(stderr, "dicerace-backend: %s %s %d\n", req.method.c_str(), req.path.c_str(),
                     res.status);
        return;
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - requestStart).count();
    requestStart = {};
    std::fprintf(stderr, "dicerace-backend: %s %s %d %.2f ms\n", req.method.c_str(),
                 req.path.c_str(), res.status, ms);
}

Answer answer(Handler handler, const httplib::Request& req, Storage& store, const Limits& limits) {
    try {
        Form form = Form::parse(req.body);
        return handler({form, store, limits});
    } catch (const BadForm& bad) {
        return {400, bad.what()};
    } catch (const StorageError& failure) {
        std::fprintf(stderr, "dicerace-backend: storage error: %s\n", failure.what());
        return {500, "storage error"};
    }
}

}  // namespace

HttpService::HttpService(const Settings& settings, Storage& store,
                         std::unique_ptr<httplib::Server> server)
    : settings_(settings),
      store_(store),
      limiter_(settings.limits.ratePerSecond),
      server_(std::move(server)) {
    int threads = settings_.threads;
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_payload_max_length(settings_.limits.maxBody);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    // An idle kept-alive connection holds a stop up for this long: httplib looks at the stop
    // only between requests.
    server_->set_keep_alive_timeout(1);
    // httplib writes an answer's head and body apart; with Nagle's rule the body would wait
    // for the client's delayed acknowledgement of the head, some 40 ms on every request.
    server_->set_tcp_nodelay(true);
    // httplib closes a kept-alive connection after 5 requests unless told otherwise, and the
    // client pays for a new one; after 100, connections still take turns when there are more
    // of them than threads.
    server_->set_keep_alive_max_count(100);
    server_->set_socket_options([this](socket_t sock) {
        exclusivePort(sock);
        listening_ = sock;
    });
    addLimitsAndLog();
    addRoutes();
}

void HttpService::addLimitsAndLog() {
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        requestStart = Clock::now();
        if (limiter_.allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 429;
        return httplib::Server::HandlerResponse::Handled;
    });
    // Refusals that no handler wrote a reason for (unknown paths, oversized bodies, 429).
    httplib::Server::Handler fillReason = [](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(reasonFor(res.status), "text/plain");
    };
    server_->set_error_handler(fillReason);
    server_->set_logger(logRequest);
}

void HttpService::addRoutes() {
    server_->Get("/probe", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("dicerace-backend\n", "text/plain");
    });
    for (const Route& route : routes()) {
        Handler handler = route.handler;
        server_->Post(exactPattern(route.path),
                      [this, handler](const httplib::Request& req, httplib::Response& res) {
                          Answer a = answer(handler, req, store_, settings_.limits);
                          res.status = a.status;
                          res.set_content(a.body, "text/plain; charset=utf-8");
                      });
    }
}

int HttpService::bind() {
    int port = -1;
    if (settings_.port == 0)
        port = server_->bind_to_any_port(settings_.bind);
    else if (server_->bind_to_port(settings_.bind, settings_.port))
        port = settings_.port;
    // httplib listens with a queue of 5 connections not yet taken; beyond it the system drops
    // a new connection's first packet, and the client waits a whole second to send it again.
    // Listening again on the same socket only makes the queue longer.
    if (port > 0) ::listen(listening_, SOMAXCONN);
    return port;
}

bool HttpService::run() {
    return server_->listen_after_bind();
}

void HttpService::stop() {
    server_->stop();
}

}  // namespace backend
