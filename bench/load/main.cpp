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
    // Raising the soft limit up to the hard one needs no privilege. The limit is read again
    // afterwards because setrlimit() may have failed, and a shortage is only a warning: the run
    // goes on with what it has.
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

// Prints the reason itself when it returns null, so main() has only to exit with 2.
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
    // CPU time and memory come from this directory; without it each reading would be the -1 of a
    // failed one.
    if (!std::filesystem::exists("/proc/" + std::to_string(o.pid))) {
        std::fprintf(stderr, "dicerace-load: no process %ld\n", o.pid);
        return std::nullopt;
    }
    return load::ServerProcess::attach(*endpoint, static_cast<pid_t>(o.pid));
}

// Polls every 2 ms and tests the condition before the time, so a condition already met costs no
// sleep. It does not say which of the two ended the wait; a caller that cares looks at the
// condition again.
template <typename Done>
void waitUntil(double limitSeconds, Done done) {
    for (auto start = Clock::now(); !done() && secondsSince(start) < limitSeconds;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Both spans start just before the workers begin and end when the drain starts. They stay 0 when
// the rooms did not fill, which per() allows for.
struct Traffic {
    double wall = 0;
    double cpu = 0;
};

struct Memory {
    long before = 0;  // kB, before the first connection
    long seated = 0;  // with every room full
    long end = 0;     // when the traffic is over
};

using Workers = std::vector<std::unique_ptr<load::Worker>>;

// Rooms go round the client threads; all four clients of a room are on one.
Workers makeWorkers(load::RunState& run) {
    const load::Options& o = run.options;
    Workers workers;
    // With fewer rooms than threads some workers would have no clients: 3 rooms and 4 threads make
    // 3 workers. Options admits no count below 1, so the remainder below has a valid divisor.
    const int threads = std::min(o.clientThreads, o.rooms);
    for (int w = 0; w < threads; ++w) workers.push_back(std::make_unique<load::Worker>(run));
    // Friend codes of this run alone: a server that already has rooms keeps them apart.
    const std::string codePrefix = "load" + std::to_string(getpid()) + "-";
    for (int r = 0; r < o.rooms; ++r) {
        workers[static_cast<std::size_t>(r % threads)]->addRoom(r, codePrefix + std::to_string(r));
    }
    return workers;
}

// Connects every client and waits for every room to fill; false when they do not in time.
bool seatAll(Workers& workers, load::RunState& run, const load::Endpoint& server,
             long connections) {
    // make_address() throws on text that is no address, but an Endpoint from
    // parseLoopbackEndpoint() holds one of two literals.
    const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address(server.address),
                                                  static_cast<unsigned short>(server.port));
    const auto start = Clock::now();
    for (auto& w : workers) w->start(endpoint);
    // A single failed client ends the wait early instead of using up the whole setup time.
    waitUntil(run.options.setupSeconds,
              [&] { return run.seated >= connections || run.failedClients > 0; });
    std::printf("setup: %ld clients seated in %.2f s\n", run.seated.load(), secondsSince(start));
    // Only the number seated decides, whichever condition ended the wait.
    if (run.seated >= connections) return true;
    std::fprintf(stderr, "dicerace-load: only %ld of %ld clients seated\n", run.seated.load(),
                 connections);
    return false;
}

// The traffic, then the wait for its last copies. The server's CPU time counts the traffic.
Traffic runTraffic(Workers& workers, load::RunState& run, const load::ServerProcess& server) {
    Traffic traffic;
    const double cpuStart = server.cpuSeconds();
    const auto start = Clock::now();
    // The phase is set before begin() because begin() merely posts: a worker could otherwise start
    // its clients while the phase still reads Setup.
    run.phase = Phase::Traffic;
    for (auto& w : workers) w->begin();
    // A condition that is never true makes this a plain wait for the length of the traffic.
    waitUntil(run.options.seconds, [] { return false; });
    // The phase changes before the clock and the CPU time are read, so the drain that follows is
    // left out of both figures.
    run.phase = Phase::Drain;
    traffic.wall = secondsSince(start);
    traffic.cpu = server.cpuSeconds() - cpuStart;
    for (auto& w : workers) w->stopSending();
    // Ends as soon as no copy is outstanding. Whatever is still missing at the time limit shows up
    // as lost when the rooms are checked.
    waitUntil(run.options.drainSeconds, [&] { return run.undelivered <= 0; });
    return traffic;
}

// Gives 0 instead of dividing by zero when no traffic ran, or when the server used less CPU time
// than one clock tick. It also covers a negative span, which results when the server is gone by
// the second reading.
double per(double amount, double over) {
    return over > 0 ? amount / over : 0;
}

void report(const load::RunState& run, const Traffic& traffic, const Memory& memory,
            const load::WorkerStats& total, const load::Violations& violations, long errors) {
    const load::Options& o = run.options;
    const long connections = 4L * o.rooms;
    const double delivered = static_cast<double>(total.delivered);
    const double perSecond = per(delivered, traffic.wall);
    const double perCpuSecond = per(delivered, traffic.cpu);
    // Growth since before the first connection, shared among the connections: from 10000 to 18000
    // kB with 400 connections is 20 kB each.
    const double kbPerConnection =
        static_cast<double>(memory.end - memory.before) / static_cast<double>(connections);
    const double p50 = total.latency.percentileMs(0.5), p99 = total.latency.percentileMs(0.99),
                 p999 = total.latency.percentileMs(0.999);
    std::printf(
        "traffic (%.1f s): %.0f messages delivered/s (%.0f sent/s), latency median %.3f ms, "
        "99th percentile %.3f ms, 99.9th %.3f ms; server CPU %.2f s (%.0f %% of a core), %.0f "
        "delivered per CPU-second\n",
        traffic.wall, perSecond, per(static_cast<double>(total.sent), traffic.wall), p50, p99, p999,
        traffic.cpu, 100 * per(traffic.cpu, traffic.wall), perCpuSecond);
    std::printf(
        "server memory: %.1f MB before, %.1f MB with the rooms full, %.1f MB at the end: %.2f "
        "kB per connection\n",
        static_cast<double>(memory.before) / 1024, static_cast<double>(memory.seated) / 1024,
        static_cast<double>(memory.end) / 1024, kbPerConnection);
    // The last figure of the next line is what remains of the total after violations and failed
    // connections: unreadable messages, rooms that did not fill and a bad server exit. With 7
    // errors, 4 violations and 2 failed connections it is 1.
    const long failed = run.failedClients.load();
    std::printf(
        "errors: %ld (%ld lost, %ld duplicated, %ld reordered, %ld out of the room's order, %ld "
        "failed connections, %ld other)\n",
        errors, violations.lost, violations.duplicated, violations.reordered, violations.misordered,
        failed, errors - violations.total() - failed);
    // One line for scripts.
    std::printf(
        "result label=%s pace=%s rooms=%d connections=%ld delivered_per_s=%.0f cpu_s=%.3f "
        "delivered_per_cpu_s=%.0f p50_ms=%.3f p99_ms=%.3f p999_ms=%.3f rss_kb_per_conn=%.2f "
        "errors=%ld\n",
        o.label.c_str(), paceName(o.pace), o.rooms, connections, perSecond, traffic.cpu,
        perCpuSecond, p50, p99, p999, kbPerConnection, errors);
}

}  // namespace

// Returns 0 for a run without errors or for --help, 1 when anything was counted as an error, and 2
// when the options or the server could not be used, in which case no load is sent.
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
        "dicerace-load: %s: %d rooms, %ld connections, %s pace for %.0f s, %d client threads, "
        "%u cores\n",
        o.label.c_str(), o.rooms, connections, paceName(o.pace), o.seconds, o.clientThreads,
        std::thread::hardware_concurrency());

    // The run keeps a reference to the options and each worker one to the run. Declared in this
    // order, they are destroyed in reverse, so nothing outlives what it refers to.
    load::RunState run(o);
    Memory memory;
    // Taken before any client connects, as this is the base for the memory per connection.
    memory.before = server->residentKb();
    Workers workers = makeWorkers(run);
    long errors = 0;
    Traffic traffic;
    const bool seated = seatAll(workers, run, server->endpoint(), connections);
    memory.seated = server->residentKb();
    if (seated) {
        traffic = runTraffic(workers, run, *server);
    } else {
        // Rooms that did not fill count as one error and skip the traffic, but the workers are
        // still ended, the server stopped and a report printed.
        ++errors;
    }
    // A server that is gone has no memory to read: the last reading stands.
    memory.end = std::max(server->residentKb(), memory.seated);
    // Set ahead of finish(), whose closing of connections happens on the worker threads while
    // others may still be running.
    run.phase = Phase::Closing;
    // finish() joins the thread, so the counters and rooms below can be read without a lock.
    for (auto& w : workers) w->finish();

    load::WorkerStats total;
    load::Violations violations;
    for (auto& w : workers) {
        total.add(w->stats());
        violations += w->violations();
    }
    // Each kind of error is added once, on top of the one a failed setup may have left.
    errors += total.errors + violations.total() + run.failedClients.load();
    std::string log;
    // For an attached server stop() returns true at once and leaves it running. A started one gets
    // ten seconds to exit, and its log is printed if it does not end with status 0.
    if (!server->stop(10, log)) {
        std::fprintf(stderr, "dicerace-load: the server did not stop cleanly:\n%s", log.c_str());
        ++errors;
    }
    // The report waits for the server's stop so that its error count agrees with the exit code.
    report(run, traffic, memory, total, violations, errors);
    return errors == 0 ? 0 : 1;
}
