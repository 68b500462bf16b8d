// dicerace-load: rooms of four clients speaking the game's protocol to a game server on
// loopback; see the README ("The relay") and --help.

#include <sys/resource.h>
#include <unistd.h>

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Options.hpp"
#include "RunState.hpp"
#include "ServerProcess.hpp"
#include "Worker.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using load::Phase;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each connection is a file descriptor: take all the system allows.
void allowManyFiles(long wanted) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < static_cast<rlim_t>(wanted)) {
        std::fprintf(stderr, "dicerace-load: only %llu open files allowed, %ld wanted\n",
                     static_cast<unsigned long long>(files.rlim_cur), wanted);
    }
}

const char* paceName(load::Pace pace) {
    switch (pace) {
        case load::Pace::Game:
            return "game";
        case load::Pace::Flood:
            return "flood";
        case load::Pace::Idle:
            return "idle";
    }
    return "?";
}

std::optional<load::ServerProcess> openServer(const load::Options& o) {
    if (!o.server.empty()) {
        std::string error;
        auto server = load::ServerProcess::start(o.server, error);
        if (!server) std::fprintf(stderr, "dicerace-load: %s\n", error.c_str());
        return server;
    }
    std::optional<load::Endpoint> endpoint = load::parseLoopbackEndpoint(o.connect);
    if (!endpoint) {
        std::fprintf(stderr,
                     "dicerace-load: %s is no loopback address (127.0.0.1:PORT or [::1]:PORT): "
                     "the load goes to this machine only\n",
                     o.connect.c_str());
        return std::nullopt;
    }
    if (!std::filesystem::exists("/proc/" + std::to_string(o.pid))) {
        std::fprintf(stderr, "dicerace-load: no process %ld\n", o.pid);
        return std::nullopt;
    }
    return load::ServerProcess::attach(*endpoint, static_cast<pid_t>(o.pid));
}

template <typename Done>
void waitUntil(double limitSeconds, Done done) {
    for (auto start = Clock::now(); !done() && secondsSince(start) < limitSeconds;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct Traffic {
    double wall = 0;
    double cpu = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<load::Options> parsed = load::parseOptions(argc, argv, exitCode);
    if (!parsed) return exitCode;
    const load::Options& o = *parsed;
    const long connections = 4L * o.rooms;
    allowManyFiles(connections + 64);
    std::optional<load::ServerProcess> server = openServer(o);
    if (!server) return 2;

    std::printf(
        "dicerace-load: %s: %d rooms, %ld connections, %s pace for %.0f s, %d client "
        "threads, %u cores\n",
        o.label.c_str(), o.rooms, connections, paceName(o.pace), o.seconds, o.clientThreads,
        std::thread::hardware_concurrency());
    const long rssBefore = server->residentKb();
    load::RunState run(o);
    std::vector<std::unique_ptr<load::Worker>> workers;
    const int threads = std::min(o.clientThreads, o.rooms);
    for (int w = 0; w < threads; ++w) workers.push_back(std::make_unique<load::Worker>(run));
    // Friend codes of this run alone: a server that already has rooms keeps them apart.
    const std::string codePrefix = "load" + std::to_string(getpid()) + "-";
    for (int r = 0; r < o.rooms; ++r) {
        workers[static_cast<std::size_t>(r % threads)]->addRoom(r, codePrefix + std::to_string(r));
    }
    const boost::asio::ip::tcp::endpoint endpoint(
        boost::asio::ip::make_address(server->endpoint().address),
        static_cast<unsigned short>(server->endpoint().port));
    const auto setupStart = Clock::now();
    for (auto& w : workers) w->start(endpoint);
    waitUntil(o.setupSeconds, [&] { return run.seated >= connections || run.failedClients > 0; });
    const double setupSeconds = secondsSince(setupStart);
    long errors = 0;
    if (run.seated < connections) {
        std::fprintf(stderr, "dicerace-load: only %ld of %ld clients seated\n", run.seated.load(),
                     connections);
        ++errors;
    }
    const long rssSeated = server->residentKb();
    std::printf(
        "setup: %ld clients seated in %.2f s; server memory %.1f MB before, %.1f MB "
        "with the rooms full\n",
        run.seated.load(), setupSeconds, static_cast<double>(rssBefore) / 1024,
        static_cast<double>(rssSeated) / 1024);

    Traffic traffic;
    if (errors == 0) {
        const double cpuStart = server->cpuSeconds();
        const auto start = Clock::now();
        run.phase = Phase::Traffic;
        for (auto& w : workers) w->begin();
        waitUntil(o.seconds, [] { return false; });
        run.phase = Phase::Drain;
        traffic.wall = secondsSince(start);
        traffic.cpu = server->cpuSeconds() - cpuStart;
        for (auto& w : workers) w->stopSending();
        waitUntil(o.drainSeconds, [&] { return run.undelivered <= 0; });
    }
    // A server that is gone has no memory to read: the last reading stands.
    const long rssEnd = std::max(server->residentKb(), rssSeated);
    run.phase = Phase::Closing;
    for (auto& w : workers) w->finish();

    load::WorkerStats total;
    load::Violations violations;
    for (auto& w : workers) {
        total.add(w->stats());
        violations += w->violations();
    }
    errors += total.errors + violations.total() + run.failedClients.load();
    std::string log;
    if (!server->stop(10, log)) {
        std::fprintf(stderr, "dicerace-load: the server did not stop cleanly:\n%s", log.c_str());
        ++errors;
    }

    const double perSecond =
        traffic.wall > 0 ? static_cast<double>(total.delivered) / traffic.wall : 0;
    const double perCpuSecond =
        traffic.cpu > 0 ? static_cast<double>(total.delivered) / traffic.cpu : 0;
    const double kbPerConnection =
        static_cast<double>(rssEnd - rssBefore) / static_cast<double>(connections);
    const double p50 = total.latency.percentileMs(0.5), p99 = total.latency.percentileMs(0.99),
                 p999 = total.latency.percentileMs(0.999);
    std::printf(
        "traffic (%.1f s): %.0f messages delivered/s (%.0f sent/s), latency median "
        "%.3f ms, 99th percentile %.3f ms, 99.9th %.3f ms; server CPU %.2f s (%.0f %% "
        "of a core), %.0f delivered per CPU-second; server memory %.1f MB at the end, "
        "%.2f kB per connection\n",
        traffic.wall, perSecond,
        traffic.wall > 0 ? static_cast<double>(total.sent) / traffic.wall : 0, p50, p99, p999,
        traffic.cpu, traffic.wall > 0 ? 100 * traffic.cpu / traffic.wall : 0, perCpuSecond,
        static_cast<double>(rssEnd) / 1024, kbPerConnection);
    std::printf(
        "errors: %ld (%ld lost, %ld duplicated, %ld reordered, %ld out of the room's "
        "order, %ld failed connections, %ld other)\n",
        errors, violations.lost, violations.duplicated, violations.reordered, violations.misordered,
        run.failedClients.load(), errors - violations.total() - run.failedClients.load());
    // One line for scripts.
    std::printf(
        "result label=%s pace=%s rooms=%d connections=%ld delivered_per_s=%.0f "
        "cpu_s=%.3f delivered_per_cpu_s=%.0f p50_ms=%.3f p99_ms=%.3f p999_ms=%.3f "
        "rss_kb_per_conn=%.2f errors=%ld\n",
        o.label.c_str(), paceName(o.pace), o.rooms, connections, perSecond, traffic.cpu,
        perCpuSecond, p50, p99, p999, kbPerConnection, errors);
    return errors == 0 ? 0 : 1;
}
