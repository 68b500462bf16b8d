// relay_load: game-like traffic through a real dicerace-relay on loopback, to see how many
// messages one relay thread delivers, how long a client waits for its own echo, and what
// the relay spends in CPU time and memory per connection. See the README ("The relay").
//
// It starts the relay itself (--port 0, one io thread), seats four clients per room, then
// runs two phases:
//   steady: every client sends "g#seat#tick" once a second; in every room the seat whose
//           turn it is throws ("dth#0#3#4") after 0.5 s, chooses ("dfp#0#3#4#seat") 0.25 s
//           after its throw came back, and hands the turn on ("tde#seat") 0.25 s later;
//   burst:  the alive ticks go on, but the seat whose turn it is sends its throws and
//           choices back to back (a few in flight), a fixed number per turn, then hands on.
// A client knows its own messages when they come back: "g" and "tde" carry its seat, and
// only the seat whose turn it is throws and chooses. Latency is from sending to that echo.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

enum Phase { kSetup, kSteady, kBurst, kDrain, kPhases };
const char* const kPhaseNames[kPhases] = {"setup", "steady", "burst", "drain"};

std::atomic<int> phase{kSetup};
std::atomic<int> seated{0};

struct Options {
    std::string relay = DICERACE_RELAY_BINARY;
    int rooms = 250;
    double steadySeconds = 4;
    double burstSeconds = 6;
    int threads = 4;
    int window = 4;                 // own throws and choices in flight in the burst
    int movesPerTurn = 16;          // throws and choices per turn in the burst
    long maxMessages = 20'000'000;  // the burst also ends after this many deliveries
    bool quick = false;
};

// What one client thread saw, summed up by phase when the run is over.
struct Stats {
    // Read by the main thread while the run goes on, to end the burst at its count.
    std::atomic<long> delivered[kPhases] = {};
    long sent[kPhases] = {};
    std::vector<float> latencyMs[kPhases];
    long unexpected = 0;   // an "own" echo with nothing of ours outstanding
    long outstanding = 0;  // own messages never echoed
};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Field `k` of a message (fields joined by "#").
std::string_view field(std::string_view text, int k) {
    for (; k > 0; --k) {
        std::size_t at = text.find('#');
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find('#'));
}

std::string createFor(int index) {
    const std::string s = "#*$#@";
    return "create9" + s + "4" + s + "0" + s + "load" + std::to_string(index) + s + "3" + s + "0" +
           s + "0" + s + "2" + s + "load-" + std::to_string(index) + s + "extra" + s + "1" + s + s +
           "0";
}

class Client : public std::enable_shared_from_this<Client> {
public:
    Client(net::io_context& io, int index, const Options& options, Stats& stats)
        : ws_(io),
          tickTimer_(io),
          turnTimer_(io),
          index_(index),
          options_(options),
          stats_(stats),
          userId_("load-" + std::to_string(index)) {}

    void connect(const tcp::endpoint& relay) {
        beast::get_lowest_layer(ws_).async_connect(relay, [self = shared_from_this()](
                                                              beast::error_code ec) {
            if (ec) return self->fail("connect", ec);
            beast::error_code ignored;
            beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
            self->ws_.async_handshake("127.0.0.1", "/", [self](beast::error_code e) {
                if (e) return self->fail("handshake", e);
                self->send(createFor(self->index_), false);
                self->readNext();
            });
        });
    }

    // The match begins: alive ticks start at a random moment of the first second, and
    // seat 0 has the turn.
    void begin(std::mt19937& random) {
        std::uniform_int_distribution<> withinASecond(0, 999);
        scheduleTick(std::chrono::milliseconds(withinASecond(random)));
        activeSeat_ = 0;
        if (seat_ != 0) return;
        // Rooms start their first turns at different moments, as real rooms would.
        active_ = true;
        movesSent_ = 0;
        inFlight_ = 0;
        after(std::chrono::milliseconds(500 + withinASecond(random)), &Client::sendMove);
    }

    // The phase changed: a seat waiting out the steady pace plays on at the new one.
    void phaseChanged() {
        if (phase >= kDrain) {
            tickTimer_.cancel();
            turnTimer_.cancel();
            return;
        }
        if (active_ && waiting_) {
            waiting_ = false;
            turnTimer_.cancel();
            playOn();
        }
    }

    void close() {
        stats_.outstanding += static_cast<long>(own_.size());
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void fail(const char* what, beast::error_code ec) {
        if (phase < kDrain) {
            std::fprintf(stderr, "relay_load: client %d: %s: %s\n", index_, what,
                         ec.message().c_str());
        }
    }

    void send(std::string text, bool own) {
        if (own) own_.push_back(Clock::now());
        ++stats_.sent[phase];
        out_.push_back(std::move(text));
        if (!writing_) writeNext();
    }

    void writeNext() {
        writing_ = true;
        ws_.async_write(net::buffer(out_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            self->writing_ = false;
                            self->out_.pop_front();
                            if (ec) return self->fail("write", ec);
                            if (!self->out_.empty()) self->writeNext();
                        });
    }

    void readNext() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->fail("read", ec);
            auto data = self->buffer_.cdata();
            self->received(std::string_view(static_cast<const char*>(data.data()), data.size()));
            self->buffer_.consume(self->buffer_.size());
            self->readNext();
        });
    }

    void received(std::string_view text) {
        int p = phase;
        stats_.delivered[p].fetch_add(1, std::memory_order_relaxed);
        std::string_view name = field(text, 0);
        if (name == "g") {
            if (field(text, 1) == seatText_) echoed(p);
        } else if (name == "dth" || name == "dfp") {
            if (!active_) return;
            echoed(p);
            --inFlight_;
            playOn();
        } else if (name == "tde") {
            std::string_view seat = field(text, 1);
            if (seat.size() != 1) return;
            int s = seat.front() - '0';
            if (s == seat_) {
                echoed(p);
                active_ = false;
            }
            activeSeat_ = (s + 1) % 4;
            if (activeSeat_ == seat_) becomeActive();
        } else if (name == "RoomCreated") {
            setSeat(0);
        } else if (name.starts_with("Users&RoomInd")) {
            int users = name.back() - '0';
            if (field(text, 6 * users) == userId_) setSeat(users - 1);
            if (users == 4) ++seated;
        }
    }

    void setSeat(int seat) {
        seat_ = seat;
        seatText_ = std::to_string(seat);
    }

    void echoed(int p) {
        if (own_.empty()) {
            ++stats_.unexpected;
            return;
        }
        stats_.latencyMs[p].push_back(
            static_cast<float>(seconds(Clock::now() - own_.front()) * 1000));
        own_.pop_front();
    }

    void scheduleTick(Clock::duration after) {
        tickTimer_.expires_after(after);
        tickTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec || phase >= kDrain) return;
            self->send("g#" + self->seatText_ + "#" + std::to_string(++self->tick_), true);
            self->scheduleTick(std::chrono::seconds(1));
        });
    }

    void becomeActive() {
        active_ = true;
        movesSent_ = 0;
        inFlight_ = 0;
        playOn();
    }

    // The next step of this seat's turn, at the pace of the phase.
    void playOn() {
        if (!active_ || waiting_ || phase >= kDrain) return;
        if (phase == kBurst) {
            while (inFlight_ < options_.window && movesSent_ < options_.movesPerTurn) sendMove();
            if (movesSent_ >= options_.movesPerTurn && inFlight_ == 0) handOn();
            return;
        }
        if (inFlight_ > 0) return;
        if (movesSent_ >= 2) return after(std::chrono::milliseconds(250), &Client::handOn);
        auto pause = std::chrono::milliseconds(movesSent_ == 0 ? 500 : 250);
        after(pause, &Client::sendMove);
    }

    void after(Clock::duration pause, void (Client::*step)()) {
        waiting_ = true;
        turnTimer_.expires_after(pause);
        turnTimer_.async_wait([self = shared_from_this(), step](beast::error_code ec) {
            if (ec || !self->waiting_ || phase >= kDrain) return;
            self->waiting_ = false;
            ((*self).*step)();
        });
    }

    void sendMove() {
        ++inFlight_;
        send(movesSent_++ % 2 == 0 ? std::string("dth#0#3#4") : "dfp#0#3#4#" + seatText_, true);
    }

    void handOn() {
        movesSent_ = 0;
        send("tde#" + seatText_, true);
        // Still active until the hand-over comes back: moves of ours may be on the way.
        inFlight_ = 1 << 20;
    }

    websocket::stream<beast::tcp_stream> ws_;
    net::steady_timer tickTimer_;
    net::steady_timer turnTimer_;
    beast::flat_buffer buffer_;
    std::deque<std::string> out_;
    bool writing_ = false;
    int index_;
    const Options& options_;
    Stats& stats_;
    std::string userId_;
    int seat_ = -1;
    std::string seatText_ = "-";
    int tick_ = 0;
    int activeSeat_ = 0;
    bool active_ = false;
    bool waiting_ = false;
    int movesSent_ = 0;
    int inFlight_ = 0;
    std::deque<Clock::time_point> own_;  // send times of own messages not yet echoed
};

// One io thread of clients.
struct Worker {
    net::io_context io{1};
    Stats stats;
    std::vector<std::shared_ptr<Client>> clients;
    std::thread thread;
};

// --- The relay process ---

struct RelayProcess {
    pid_t pid = -1;
    int port = 0;
    std::string logFile;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<RelayProcess> startRelay(const std::string& binary) {
    RelayProcess r;
    r.logFile = (std::filesystem::temp_directory_path() / "relay_load-XXXXXX").string();
    int fd = mkstemp(r.logFile.data());
    if (fd < 0) return std::nullopt;
    close(fd);
    // The relay's own limits, but for the rate: a burst turn sends far more than a player.
    std::vector<std::string> args = {binary, "--port", "0", "--quiet", "--rate", "0"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, r.logFile.c_str(), O_WRONLY | O_TRUNC, 0644);
    int failed = posix_spawn(&r.pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) return std::nullopt;
    static const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
        std::smatch m;
        std::string log = readFile(r.logFile);
        if (std::regex_search(log, m, listening)) {
            r.port = std::stoi(m[1]);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(r.pid, SIGKILL);
    waitpid(r.pid, nullptr, 0);
    return std::nullopt;
}

// User plus system CPU seconds of a process, from /proc/PID/stat.
double cpuSeconds(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream rest(stat.substr(end + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) rest >> skip;  // fields 3 to 13
    long user = 0, system = 0;
    rest >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory of a process in kB, from /proc/PID/status.
long residentKb(pid_t pid) {
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

double percentile(std::vector<float>& values, double share) {
    if (values.empty()) return 0;
    auto at = values.begin() + static_cast<long>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

void forEachClient(std::vector<std::unique_ptr<Worker>>& workers,
                   const std::function<void(Client&, std::mt19937&)>& action) {
    for (std::size_t w = 0; w < workers.size(); ++w) {
        Worker& worker = *workers[w];
        net::post(worker.io, [&worker, action, w] {
            std::mt19937 random(static_cast<unsigned>(w + 1));
            for (auto& c : worker.clients) action(*c, random);
        });
    }
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    CLI::App app{"relay_load: game-like traffic through a real dicerace-relay on loopback"};
    app.add_option("--relay", o.relay, "The relay binary")->capture_default_str();
    app.add_option("--rooms", o.rooms, "Rooms of four clients")->capture_default_str();
    app.add_option("--steady", o.steadySeconds, "Seconds of game-paced traffic")
        ->capture_default_str();
    app.add_option("--burst", o.burstSeconds, "Seconds of back-to-back turns")
        ->capture_default_str();
    app.add_option("--threads", o.threads, "Client threads")->capture_default_str();
    app.add_option("--window", o.window, "A seat's throws and choices in flight in the burst")
        ->capture_default_str();
    app.add_option("--moves-per-turn", o.movesPerTurn, "Throws and choices per burst turn")
        ->capture_default_str();
    app.add_option("--max-messages", o.maxMessages, "The burst ends after this many deliveries")
        ->capture_default_str();
    app.add_flag("--quick", o.quick, "A short run: 50 rooms, 1 s of each phase");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::exit(app.exit(e) == 0 ? 0 : 2);
    }
    if (o.quick) {
        o.rooms = 50;
        o.steadySeconds = 1;
        o.burstSeconds = 1;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    const Options& o = *options;
    std::optional<RelayProcess> relay = startRelay(o.relay);
    if (!relay) {
        std::fprintf(stderr, "relay_load: cannot start %s\n", o.relay.c_str());
        return 1;
    }
    const int connections = 4 * o.rooms;
    std::printf(
        "relay_load: %d rooms, %d connections, %d client threads, %u cores, relay on "
        "one io thread\n",
        o.rooms, connections, o.threads, std::thread::hardware_concurrency());
    long rssBefore = residentKb(relay->pid);

    std::vector<std::unique_ptr<Worker>> workers;
    for (int w = 0; w < o.threads; ++w) workers.push_back(std::make_unique<Worker>());
    tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"),
                           static_cast<unsigned short>(relay->port));
    auto setupStart = Clock::now();
    // Connections are made in order, so rooms fill one after another.
    for (int i = 0; i < connections; ++i) {
        Worker& worker = *workers[static_cast<std::size_t>(i % o.threads)];
        worker.clients.push_back(std::make_shared<Client>(worker.io, i, o, worker.stats));
        worker.clients.back()->connect(endpoint);
    }
    for (auto& w : workers) {
        w->thread = std::thread([&io = w->io] {
            auto guard = net::make_work_guard(io);
            io.run();
        });
    }
    int code = 0;
    while (seated < connections && seconds(Clock::now() - setupStart) < 30) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double setupSeconds = seconds(Clock::now() - setupStart);
    if (seated < connections) {
        std::fprintf(stderr, "relay_load: only %d of %d clients in full rooms\n", seated.load(),
                     connections);
        code = 1;
    }
    long rssAfter = residentKb(relay->pid);
    std::printf(
        "setup: %d clients seated in %.2f s; relay memory %.1f MB before, %.1f MB "
        "after: %.1f kB per connection\n",
        seated.load(), setupSeconds, static_cast<double>(rssBefore) / 1024,
        static_cast<double>(rssAfter) / 1024,
        static_cast<double>(rssAfter - rssBefore) / connections);

    double wall[kPhases] = {}, cpu[kPhases] = {};
    auto runPhase = [&](Phase p, double limit) {
        auto start = Clock::now();
        double cpuStart = cpuSeconds(relay->pid);
        phase = p;
        if (p == kSteady) {
            forEachClient(workers, [](Client& c, std::mt19937& r) { c.begin(r); });
        } else {
            forEachClient(workers, [](Client& c, std::mt19937&) { c.phaseChanged(); });
        }
        while (seconds(Clock::now() - start) < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            long delivered = 0;
            for (auto& w : workers) delivered += w->stats.delivered[p].load();
            if (p == kBurst && delivered >= o.maxMessages) break;
        }
        wall[p] = seconds(Clock::now() - start);
        cpu[p] = cpuSeconds(relay->pid) - cpuStart;
    };
    if (code == 0) {
        runPhase(kSteady, o.steadySeconds);
        runPhase(kBurst, o.burstSeconds);
        runPhase(kDrain, 1.0);
    }
    for (auto& w : workers) {
        net::post(w->io, [&worker = *w] {
            for (auto& c : worker.clients) c->close();
            worker.io.stop();
        });
        w->thread.join();
    }

    Stats total;
    for (auto& w : workers) {
        for (int p = 0; p < kPhases; ++p) {
            total.delivered[p] += w->stats.delivered[p];
            total.sent[p] += w->stats.sent[p];
            auto& l = w->stats.latencyMs[p];
            total.latencyMs[p].insert(total.latencyMs[p].end(), l.begin(), l.end());
        }
        total.unexpected += w->stats.unexpected;
        total.outstanding += w->stats.outstanding;
    }
    for (Phase p : {kSteady, kBurst}) {
        if (wall[p] <= 0) continue;
        std::printf(
            "%-6s (%.1f s): %.0f messages delivered/s (%.0f sent/s), latency median "
            "%.3f ms, 99th percentile %.3f ms, relay CPU %.2f s (%.0f %% of a core)\n",
            kPhaseNames[p], wall[p], static_cast<double>(total.delivered[p]) / wall[p],
            static_cast<double>(total.sent[p]) / wall[p], percentile(total.latencyMs[p], 0.5),
            percentile(total.latencyMs[p], 0.99), cpu[p], 100 * cpu[p] / wall[p]);
    }
    std::printf("echoes: %ld unexpected, %ld own messages never came back\n", total.unexpected,
                total.outstanding);
    if (total.unexpected > 0 || total.outstanding > 0) code = 1;

    kill(relay->pid, SIGTERM);
    int status = 0;
    waitpid(relay->pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "relay_load: the relay did not stop cleanly:\n%s",
                     readFile(relay->logFile).c_str());
        code = 1;
    }
    std::remove(relay->logFile.c_str());
    return code;
}
