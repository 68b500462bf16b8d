#pragma once

#include <string>

namespace engine {

// How a web request ended. It fails on a network error, a time-out or an HTTP error status
// (400 and up); otherwise its answer is the response body, which may be empty.
struct HttpResult {
    bool ok = false;
    std::string body;   // the answer, when ok
    std::string error;  // what went wrong otherwise, e.g. "HTTP 500" or "no network"
};

}  // namespace engine
