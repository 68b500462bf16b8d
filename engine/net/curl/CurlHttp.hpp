#pragma once

// The HTTP client on libcurl's multi interface. Transfers make progress only when the main
// thread polls (once a frame, in the network phase) or waits; no thread of its own, so every
// answer reaches the game on the main thread. https checks certificates, always.
// No curl header here: the game sees only HttpClient.

#include <memory>

#include "engine/net/HttpClient.hpp"
#include "engine/net/HttpOptions.hpp"

namespace engine {

std::unique_ptr<HttpClient> makeCurlHttp(const HttpOptions& options);

}  // namespace engine
