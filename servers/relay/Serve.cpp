#include "servers/relay/Serve.hpp"

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include "servers/relay/Hub.hpp"
#include "servers/relay/Listener.hpp"
#include "servers/relay/Log.hpp"
#include "servers/relay/cluster/Loader.hpp"

namespace relay {

namespace net = boost::asio;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kStopPoll = std::chrono::milliseconds(10);

// Every connection is a file descriptor: take all the system allows this process.
void allowManyFiles(int maxConnections) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < static_cast<rlim_t>(maxConnections) + 16) {
        logWarning("only %llu file descriptors allowed: fewer connections than %d will fit",
                   static_cast<unsigned long long>(files.rlim_cur), maxConnections);
    }
}

// Ends the run once every connection has closed, or when the grace time is over.
void stopWhenClosed(net::steady_timer& timer, Hub& hub, net::io_context& io,
                    Clock::time_point deadline) {
    if (hub.connections() == 0) return;
    if (Clock::now() >= deadline) {
        logWarning("%zu connections did not close in time", hub.connections());
        io.stop();
        return;
    }
    timer.expires_after(kStopPoll);
    timer.async_wait([&timer, &hub, &io, deadline](boost::system::error_code ec) {
        if (!ec) stopWhenClosed(timer, hub, io, deadline);
    });
}

}  // namespace

int serve(const Settings& settings) {
    setQuiet(settings.quiet);
    // A client that hangs up mid-message must not end the relay.
    std::signal(SIGPIPE, SIG_IGN);
    allowManyFiles(settings.limits.maxConnections);
    // The hub outlives the io_context: connections still pending when it is torn down tell
    // the hub that they are gone.
    Hub hub(settings);
    net::io_context io(1);
    // Goes before the io_context does: it posts to it until it is gone.
    std::unique_ptr<RoomService> clusterRooms;
    if (!settings.nats.empty()) {
        std::string error;
        clusterRooms = cluster::joinCluster(io, settings, error);
        if (!clusterRooms) {
            std::fprintf(stderr, "dicerace-relay: %s\n", error.c_str());
            return 1;
        }
        hub.useRooms(*clusterRooms);
    }
    auto listener = std::make_shared<Listener>(io, hub);
    int port = listener->open(settings.bind, settings.port);
    if (port < 0) return 1;
    std::fprintf(stderr, "dicerace-relay: listening on %s:%d\n", settings.bind.c_str(), port);
    listener->start();

    net::signal_set signals(io, SIGINT, SIGTERM);
    net::steady_timer stopTimer(io);
    signals.async_wait([&](boost::system::error_code ec, int signal) {
        if (ec) return;
        logWarning("stopping (signal %d), closing %zu connections", signal, hub.connections());
        listener->stop();
        if (clusterRooms) clusterRooms->stop();
        hub.stopAll();
        auto grace = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(settings.stopGraceSeconds));
        stopWhenClosed(stopTimer, hub, io, Clock::now() + grace);
    });
    io.run();
    // After a cut-short stop, connections still wait in rooms and in pending operations;
    // they go while the io_context that owns their sockets is still there.
    hub.lobby().clear();
    return 0;
}

}  // namespace relay
