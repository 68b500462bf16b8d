/*
 * Turns the command line into Settings. Each option is bound to a field, whose value before
 * parsing is the default that the help shows; parsing then checks the given values and overwrites
 * those fields. A value out of range ends the parse like any other mistake, so the caller gets
 * either settings within their ranges or an exit code. The thread count is settled last, as its
 * default depends on another option.
 */
#include "servers/relay/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <thread>

namespace relay {

namespace {

// The options keep references into `l` and write to it only when the app parses, so it must live
// until then. capture_default_str() takes the field's value at the time of the call, so defaults
// have to be in place before this runs.
void addLimitOptions(CLI::App& app, Limits& l) {
    // From 64 bytes to 16 MiB. A message sent in fragments is held to the same limit as a whole
    // (see Connection::onFrame).
    app.add_option("--max-frame", l.maxFrame,
                   "Largest message in bytes; a larger one closes the connection (1009)")
        ->check(CLI::Range(std::size_t{64}, std::size_t{1} << 24))
        ->capture_default_str();
    app.add_option("--rate", l.ratePerSecond,
                   "Messages per second per connection (a burst of as many); beyond it the "
                   "connection is closed (1008); 0 turns it off")
        ->check(CLI::Range(0.0, 1e6))
        ->capture_default_str();
    app.add_option("--idle", l.idleSeconds,
                   "Seconds without a message (its answers to the relay's pings do not count) "
                   "before a connection is closed; 0 turns it off")
        ->check(CLI::Range(0.0, 86400.0))
        ->capture_default_str();
    // Unlike the other times here, this one cannot be turned off: it is what ends a connection
    // whose client never finishes the opening or the closing handshake.
    app.add_option("--handshake-timeout", l.handshakeSeconds,
                   "Seconds a new connection has to open its WebSocket (and to close it)")
        ->check(CLI::Range(0.05, 3600.0))
        ->capture_default_str();
    app.add_option("--max-connections", l.maxConnections,
                   "Connections at once; a further one is closed at once")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--max-per-address", l.maxPerAddress,
                   "Connections at once from one address but 127.0.0.1 and ::1 (a proxy or tools "
                   "on this machine); a further one is closed at once; 0 turns it off (behind a "
                   "proxy every player has the proxy's address)")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    // With 30, a client silent for 30 seconds is pinged, and closed at about 60 if not a byte came
    // in between.
    app.add_option("--ping", l.pingSeconds,
                   "Seconds without a byte from a client before it is pinged; one that still "
                   "says nothing for as long again is closed; 0 turns it off")
        ->check(CLI::Range(0.0, 86400.0))
        ->capture_default_str();
    // The message about to be queued counts too: at 1024 with 1000 bytes waiting, one of 24 bytes
    // still fits and one of 25 closes the client (see Connection::deliver).
    app.add_option("--max-backlog", l.maxBacklog,
                   "Bytes waiting to be sent to one client; beyond it that client is closed")
        ->check(CLI::Range(std::size_t{1024}, std::size_t{1} << 30))
        ->capture_default_str();
}

}  // namespace

Parsed parseCommandLine(int argc, char** argv) {
    // Declared before the app, which holds references to its fields.
    Settings s;
    CLI::App app{
        "dicerace-relay: the reference game server of Dice Race. It gathers the clients that "
        "announce themselves with \"create\" into rooms of four and relays every message of a "
        "client to its whole room, the sender included, in one order for all."};
    app.add_option("--bind", s.bind, "Address to listen on")->capture_default_str();
    app.add_option("--port", s.port, "Port to listen on; 0 picks a free one (printed on stderr)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_flag("--quiet", s.quiet,
                 "Log only warnings and errors, not every connection and room event");
    app.add_option("--stop-grace", s.stopGraceSeconds,
                   "Seconds a stop waits for clients to answer the close before it ends anyway")
        ->check(CLI::Range(0.0, 600.0))
        ->capture_default_str();
    app.add_option("--threads", s.threads,
                   "Event loops, one thread each; a room and its clients live on one of them. "
                   "0 (the default) is one per core; a node of a cluster (--nats) runs on one")
        ->check(CLI::Range(0u, 1024u))
        ->capture_default_str();
    addLimitOptions(app, s.limits);
    app.add_option(
        "--nats", s.nats,
        "NATS server (nats://HOST:PORT, with JetStream) through which several relay "
        "nodes serve one pool of rooms, each node on one event loop; without it the relay "
        "stands alone");
    app.add_option("--node-name", s.nodeName,
                   "This node's name among the others (letters, digits, - and _)")
        ->check(CLI::Validator(
            [](std::string& name) {
                // For CLI11 an empty result means the value is accepted; other text is the error
                // to print. So "relay-1" passes, while "relay.1" and an empty name are refused.
                bool plain = !name.empty() && name.size() <= 64 &&
                             name.find_first_not_of(
                                 "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRS"
                                 "TUVWXYZ0123456789-_") == std::string::npos;
                return plain ? std::string() : "a node name is 1 to 64 letters, digits, - or _";
            },
            "NAME"))
        ->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error. It returns 0 for --help and one of CLI11's own
        // codes for a mistake, all of which become 2 here.
        int code = app.exit(e);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    // A node of a cluster runs on one loop (see serve()).
    if (s.threads == 0 && s.nats.empty())
        s.threads = std::max(1u, std::thread::hardware_concurrency());
    return {s, 0};
}

}  // namespace relay
