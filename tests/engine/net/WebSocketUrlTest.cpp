/*
 * Runs parseWebSocketUrl over a table of addresses it must split and a list of strings it must
 * refuse. An accepted address is compared in five fields; for a refused one the test asks just
 * that the result be false.
 */
#include <gtest/gtest.h>

#include "engine/net/WebSocketUrl.hpp"

using namespace engine;

TEST(WebSocketUrlTest, AddressesAreTakenApart) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        const char* port;
        const char* target;
        const char* hostHeader;
    };
    // The host header leaves the port out when it is the scheme's usual one (80 for ws, 443 for
    // wss) and keeps it otherwise, as with 8443. An IPv6 host loses its brackets, while the header
    // keeps them. A query without a path gains a slash, and a fragment is cut off.
    const Case cases[] = {
        {"ws://127.0.0.1:8050", false, "127.0.0.1", "8050", "/", "127.0.0.1:8050"},
        {"ws://relay.example/", false, "relay.example", "80", "/", "relay.example"},
        {"WSS://relay.example:443/game?room=4", true, "relay.example", "443", "/game?room=4",
         "relay.example"},
        {"wss://relay.example:8443", true, "relay.example", "8443", "/", "relay.example:8443"},
        {"ws://[::1]:8050/a", false, "::1", "8050", "/a", "[::1]:8050"},
        {"ws://host?x=1#frag", false, "host", "80", "/?x=1", "host"},
    };
    for (const Case& c : cases) {
        const auto url = parseWebSocketUrl(c.url);
        // Has to be an ASSERT: the lines below dereference the result.
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(url->secure, c.secure) << c.url;
        EXPECT_EQ(url->host, c.host) << c.url;
        EXPECT_EQ(url->port, c.port) << c.url;
        EXPECT_EQ(url->target, c.target) << c.url;
        EXPECT_EQ(url->hostHeader, c.hostHeader) << c.url;
    }
}

TEST(WebSocketUrlTest, WhatIsNoWebSocketAddressIsRefused) {
    for (const char* url :
         {"", "127.0.0.1:8050", "http://127.0.0.1:8050", "ws://", "ws://:8050",
          "ws://host:", "ws://host:0", "ws://host:65536", "ws://host:80x", "ws://[::1",
          "ws://[::1]x", "ws://user@host", "ws://ho st", "ws://host/a b"})
        EXPECT_FALSE(parseWebSocketUrl(url)) << url;
}
