/*
 * Takes an address apart from left to right: the scheme, the authority up to the first '/', '?' or
 * '#', then the target. The first malformed part ends the parse with nothing, so a caller gets a
 * complete result or none. The default port is settled before the Host header is built, because
 * the header names only a port that differs from it.
 */
#include "engine/net/WebSocketUrl.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool validPort(const std::string& port) {
    // The length check keeps stoi from overflowing: at most 99999 reaches it.
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = std::stoi(port);
    return n >= 1 && n <= 65535;
}

std::string lower(std::string s) {
    // Through unsigned char, because tolower is undefined for a negative char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits "host", "host:port", "[v6]" or "[v6]:port"; false when malformed.
bool splitAuthority(const std::string& authority, std::string& host, std::string& port) {
    std::string rest;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        // The colon stays in rest, so "host:" leaves ":" and fails on its empty port, while "host"
        // leaves nothing and passes.
        rest = colon == std::string::npos ? "" : authority.substr(colon);
    }
    if (host.empty()) return false;
    if (rest.empty()) return true;
    if (rest.front() != ':') return false;
    port = rest.substr(1);
    return validPort(port);
}
}  // namespace

std::optional<WebSocketUrl> parseWebSocketUrl(const std::string& url) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }))
        return std::nullopt;
    WebSocketUrl out;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = lower(url.substr(0, schemeEnd));
    if (scheme != "ws" && scheme != "wss") return std::nullopt;
    out.secure = scheme == "wss";
    const std::string afterScheme = url.substr(schemeEnd + 3);
    const auto targetStart = afterScheme.find_first_of("/?#");
    const std::string authority = afterScheme.substr(0, targetStart);
    if (authority.find('@') != std::string::npos) return std::nullopt;  // no user names
    std::string port;
    if (!splitAuthority(authority, out.host, port)) return std::nullopt;
    const std::string defaultPort = out.secure ? "443" : "80";
    out.port = port.empty() ? defaultPort : port;
    const bool v6 = out.host.find(':') != std::string::npos;
    out.hostHeader = v6 ? "[" + out.host + "]" : out.host;
    if (out.port != defaultPort) out.hostHeader += ":" + out.port;
    std::string target = targetStart == std::string::npos ? "" : afterScheme.substr(targetStart);
    target = target.substr(0, target.find('#'));  // a fragment never goes to the server
    if (target.empty() || target.front() == '?') target = "/" + target;
    out.target = target;
    return out;
}

}  // namespace engine
