#include "servers/relay/Serve.hpp"

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include "servers/relay/Listener.hpp"
#include "servers/relay/Log.hpp"
#include "servers/relay/Loops.hpp"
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

// Ends the run once every connection on every loop has closed, or when the grace time is
// over.
void stopWhenClosed(net::steady_timer& timer, Loops& loops, Clock::time_point deadline) {
    const std::size_t left = loops.admission().connections();
    if (left == 0) return loops.stop();
    if (Clock::now() >= deadline) {
        logWarning("%zu connections did not close in time", left);
        return loops.stop();
    }
    timer.expires_after(kStopPoll);
    timer.async_wait([&timer, &loops, deadline](boost::system::error_code ec) {
        if (!ec) stopWhenClosed(timer, loops, deadline);
    });
}

// The cluster lobby is used from the one loop it posts to, so a node of a cluster keeps all
// its connections there, whatever --threads asks.
Settings effectiveSettings(const Settings& settings) {
    Settings own = settings;
    if (own.nats.empty()) return own;
    if (own.threads > 1) {
        logWarning("a node of a cluster runs on one event loop (--threads %u does not apply)",
                   own.threads);
    }
    own.threads = 1;
    return own;
}

}  // namespace

int serve(const Settings& settings) {
    setQuiet(settings.quiet);
    // A client that hangs up mid-message must not end the relay.
    std::signal(SIGPIPE, SIG_IGN);
    allowManyFiles(settings.limits.maxConnections);
    const Settings run = effectiveSettings(settings);
    // After a cut-short stop, connections still wait in rooms and in pending operations;
    // the loops let them go while the io_contexts that own their sockets are still there.
    Loops loops(run);
    net::io_context& first = loops.hub(0).io();
    // Goes before the loops do: it posts to the first one until it is gone.
    std::unique_ptr<RoomService> clusterRooms;
    if (!run.nats.empty()) {
        std::string error;
        clusterRooms = cluster::joinCluster(first, run, error);
        if (!clusterRooms) {
            std::fprintf(stderr, "dicerace-relay: %s\n", error.c_str());
            return 1;
        }
        loops.hub(0).useRooms(*clusterRooms);
    }
    auto listener = std::make_shared<Listener>(loops);
    int port = listener->open(run.bind, run.port);
    if (port < 0) return 1;
    std::fprintf(stderr, "dicerace-relay: listening on %s:%d\n", run.bind.c_str(), port);
    logInfo("%zu event loop%s", loops.size(), loops.size() == 1 ? "" : "s");
    listener->start();

    net::signal_set signals(first, SIGINT, SIGTERM);
    net::steady_timer stopTimer(first);
    signals.async_wait([&](boost::system::error_code ec, int signal) {
        if (ec) return;
        logWarning("stopping (signal %d), closing %zu connections", signal,
                   loops.admission().connections());
        listener->stop();
        if (clusterRooms) clusterRooms->stop();
        loops.stopConnections();
        auto grace = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(run.stopGraceSeconds));
        stopWhenClosed(stopTimer, loops, Clock::now() + grace);
    });
    loops.run();
    if (clusterRooms) {
        // Connections that still wait in pending operations leave their own lobby when the
        // loops let them go, after the cluster has gone.
        clusterRooms->clear();
        loops.hub(0).useOwnRooms();
    }
    return 0;
}

}  // namespace relay
