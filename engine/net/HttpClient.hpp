#pragma once

// The platform's HTTP client, as the game sees it: form posts and page fetches that finish
// on the main thread, in the network phase of a frame (see Engine.hpp). Which client runs
// is the program's choice (Engine::setHttp): the curl one talks to real servers, the offline
// one fails every request, so that rule tests and simulations never touch the network.

#include <string>

#include "engine/net/FormFields.hpp"
#include "engine/net/HttpRequest.hpp"

namespace engine {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // A POST of `fields` as application/x-www-form-urlencoded, in the order given.
    virtual HttpRequest post(const std::string& url, const FormFields& fields) = 0;
    // A GET of the page at `url`.
    virtual HttpRequest get(const std::string& url) = 0;

    // The network phase: requests that have finished get their results, and the routines
    // waiting for them resume, in the order the requests finished. Never blocks.
    virtual void poll() = 0;
    // Whether a request that somebody still wants is in flight.
    virtual bool busy() const = 0;
    // Blocks until a request in flight finishes or `seconds` of wall time have passed; at
    // once when none is in flight. For a run that does not pace itself (see runFixedSteps).
    virtual void wait(double seconds) = 0;
};

}  // namespace engine
