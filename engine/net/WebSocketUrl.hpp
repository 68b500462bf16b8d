#pragma once

// A ws:// or wss:// address taken apart: what the client dials and what it asks for.

#include <optional>
#include <string>

namespace engine {

struct WebSocketUrl {
    bool secure = false;  // wss
    std::string host;     // a name or an address; an IPv6 address without its brackets
    std::string port;     // 80 or 443 when the URL names none
    std::string target;   // the path and query, at least "/"
    // The Host header: the host, with the port when the URL names one that is not the default.
    std::string hostHeader;
};

// Nothing for an address that is not ws:// or wss:// with a host, or whose port is not a
// number from 1 to 65535.
std::optional<WebSocketUrl> parseWebSocketUrl(const std::string& url);

}  // namespace engine
