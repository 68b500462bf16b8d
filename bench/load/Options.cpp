/*
 * Builds one CLI11 app whose options write straight into the fields of an Options, so ranges and
 * dependencies between options are enforced while parsing. What the parser is not told, that
 * exactly one of the two ways to reach a server is used, is checked afterwards. The caller gets
 * either complete options or null with the exit code to return.
 */
#include "Options.hpp"

#include <CLI/CLI.hpp>
#include <map>

namespace load {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App app{
        "dicerace-load: rooms of four WebSocket clients speaking the game's protocol to a game "
        "server on loopback. It starts the server given after -- (with port 0) or attaches to "
        "one with --connect and --pid, and prints messages delivered per second, latency "
        "from a send to the sender's own echo, errors, and the server's CPU time and "
        "resident memory. Every message is checked: lost, duplicated or reordered ones are "
        "errors, and any error makes the exit code 1."};
    // Everything after -- is taken as positional, so the server's own flags are not read as
    // options of this tool.
    app.add_option("server", o.server, "The server's command line, after --");
    auto* connect =
        app.add_option("--connect", o.connect, "A running server: 127.0.0.1:PORT or [::1]:PORT");
    app.add_option("--pid", o.pid, "The running server's process id (for its CPU and memory)")
        ->needs(connect);
    // Together with the needs() above, this ties the two options both ways: an address without a
    // process id would leave nothing to read CPU time and memory from.
    connect->needs("--pid");
    // capture_default_str() shows the field's present value in --help, so the initialisers in
    // Options remain the one place for these defaults.
    app.add_option("--rooms", o.rooms, "Rooms of four clients")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    app.add_option("--seconds", o.seconds, "Seconds of traffic once the rooms are full")
        ->check(CLI::Range(0.0, 3600.0))
        ->capture_default_str();
    const std::map<std::string, Pace> paces = {
        {"game", Pace::Game}, {"flood", Pace::Flood}, {"idle", Pace::Idle}};
    // This string, not Options::pace, carries the default: the field is overwritten after the
    // parse.
    std::string pace = "game";
    app.add_option("--pace", pace, "game, flood or idle (see the README)")
        ->check(CLI::IsMember({"game", "flood", "idle"}))
        ->capture_default_str();
    app.add_option("--client-threads", o.clientThreads, "Threads of this tool's clients")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--window", o.window, "flood: a seat's messages in flight")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--moves-per-turn", o.movesPerTurn, "flood: messages of a turn")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    app.add_option("--setup-timeout", o.setupSeconds, "Seconds for every room to fill")
        ->check(CLI::Range(1.0, 600.0))
        ->capture_default_str();
    app.add_option("--drain", o.drainSeconds, "Seconds for the last messages to come back")
        ->check(CLI::Range(0.1, 60.0))
        ->capture_default_str();
    app.add_option("--label", o.label, "A name for the server in the result line");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the message and returns 0 for --help. Other codes become 2,
        // which keeps them apart from the 1 of a run with errors.
        exitCode = app.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }
    // at() finds the key, as IsMember let only the map's three names through.
    o.pace = paces.at(pace);
    // Equal means both empty or both given, and either is refused.
    if (o.server.empty() == o.connect.empty()) {
        std::fprintf(stderr,
                     "dicerace-load: give either a server command after -- or "
                     "--connect and --pid\n");
        exitCode = 2;
        return std::nullopt;
    }
    if (o.label.empty()) o.label = o.server.empty() ? o.connect : o.server.front();
    return o;
}

}  // namespace load
