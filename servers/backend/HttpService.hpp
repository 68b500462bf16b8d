#pragma once

// The HTTP(S) side: the game's form posts, the probe page, the limits against abuse and one
// log line per request on stderr (method, path, status, time; never a field's value).

#include <httplib.h>

#include <memory>
#include <string>

#include "servers/backend/RateLimiter.hpp"
#include "servers/backend/Settings.hpp"
#include "servers/backend/Storage.hpp"

namespace backend {

class HttpService {
public:
    // `server` is plain or https (see makeServer); the routes and limits are the same.
    HttpService(const Settings& settings, Storage& store, std::unique_ptr<httplib::Server> server);

    // Binds the listening socket; returns the port, or -1 when it cannot be bound.
    int bind();
    // Serves until stop(); returns false when serving failed.
    bool run();
    // Ends run(); safe from another thread, but only once run() has started serving.
    void stop();
    bool running() const { return server_->is_running(); }

private:
    void addRoutes();
    void addLimitsAndLog();

    Settings settings_;
    Storage& store_;
    RateLimiter limiter_;
    std::unique_ptr<httplib::Server> server_;
    socket_t listening_ = INVALID_SOCKET;
};

}  // namespace backend
