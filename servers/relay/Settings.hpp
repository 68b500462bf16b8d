#pragma once

// What an operator can set on the command line, with the defaults a local game expects (the
// game's net.game_server setting is ws://127.0.0.1:8050).

#include <cstddef>
#include <string>

namespace relay {

struct Limits {
    std::size_t maxFrame = 4096;  // bytes of one message; a larger one closes the connection
    // Messages per second per connection, and as many at once; beyond it the connection is
    // closed. Clients send an alive tick a second and a few moves a turn; 0 turns it off.
    double ratePerSecond = 50;
    // No message for this long closes the connection. A seat waiting for a room or for its
    // turn may be silent for a while, so this is generous; 0 turns it off.
    double idleSeconds = 120;
    double handshakeSeconds = 10;  // from the TCP accept to an open WebSocket, and for closing
    int maxConnections = 10000;    // beyond it a new connection is closed at once
    // Connections at once from one address; beyond it a new one from there is closed at once.
    // 127.0.0.1 and ::1 are not limited: a proxy or the operator's tools on the relay's own
    // machine connect from there for many players. Behind a proxy elsewhere every player
    // shares its address, so 0 turns it off.
    int maxPerAddress = 64;
    // A connection the relay has heard nothing from (not even a pong) for this long is sent a
    // ping, and closed if it still says nothing for as long again; 0 turns it off.
    double pingSeconds = 30;
    // Bytes queued for one client that does not read them; beyond it the client is closed
    // rather than the relay's memory grows without end.
    std::size_t maxBacklog = 1 << 20;
};

struct Settings {
    std::string bind = "127.0.0.1";
    int port = 8050;     // 0 picks a free port
    bool quiet = false;  // only warnings, errors and the listening line
    // How long a stop waits for clients to answer the relay's close before it ends anyway.
    double stopGraceSeconds = 3;
    // Event loops, one thread each; every room lives on one of them. 0 means one per core.
    unsigned threads = 0;
    Limits limits;
    // A NATS server's URL makes this relay one node of several that share their rooms;
    // empty, the relay keeps its rooms to itself and never touches NATS.
    std::string nats;
    std::string nodeName = "relay";  // in the log and in NATS subjects, so a plain word
};

}  // namespace relay
