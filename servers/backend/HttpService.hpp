#pragma once

// The HTTP side: the game's form posts, the probe page, the limits against abuse and one
// log line per request on stderr (method, path, status, time; never a field's value).

#include <httplib.h>

#include <string>

#include "servers/backend/RateLimiter.hpp"
#include "servers/backend/Settings.hpp"
#include "servers/backend/Storage.hpp"

namespace backend {

class HttpService {
public:
    HttpService(const Settings& settings, Storage& store);

    // Binds the listening socket; returns the port, or -1 when it cannot be bound.
    int bind();
    // Serves until stop(); returns false when serving failed.
    bool run();
    // Ends run(); safe from another thread, but only once run() has started serving.
    void stop();
    bool running() const { return server_.is_running(); }

private:
    void addRoutes();
    void addLimitsAndLog();

    Settings settings_;
    Storage& store_;
    RateLimiter limiter_;
    httplib::Server server_;
};

}  // namespace backend
