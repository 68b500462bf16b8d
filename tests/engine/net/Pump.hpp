#pragma once

#include <chrono>

#include "engine/net/HttpClient.hpp"

namespace nettest {

// Drives a client without an engine until the request is done (or 10 s have passed).
inline const engine::HttpResult& finish(engine::HttpClient& http, const engine::HttpRequest& r) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r.done() && std::chrono::steady_clock::now() < deadline) {
        http.wait(0.05);
        http.poll();
    }
    return r.result();
}

}  // namespace nettest
