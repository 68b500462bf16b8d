/*
 * Runs real programs for a test and reads back what they did. A Client gets its files' folder from
 * a TempFolder and starts its Child at once. Child::wait is the one place that collects the exit
 * status, and running() and the destructor go through it. When a client is done, movesOf and
 * eventsOf read its log through eventLines, which drops the times so that logs of different
 * clients can be compared as text.
 */
#include "support/Processes.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

extern char** environ;

namespace playtest {

namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One JSON object per line. Parsing runs without exceptions, so a line cut short when its writer
// was killed is skipped, as is one without "ev"; a missing log gives an empty list.
std::vector<nlohmann::json> eventLines(const std::string& eventLog) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(readFile(eventLog));
    std::string line;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("ev")) continue;
        j.erase("t");
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp writes the final name over the X's in place, so it needs a mutable string. path_ is
    // set only on success; after a failure it stays empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "dicerace-play-XXXXXX");
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    // PLAYTEST_KEEP_FILES keeps the logs of every program, for a look after a failure.
    if (std::getenv("PLAYTEST_KEEP_FILES")) {
        std::fprintf(stderr, "kept %s\n", path_.c_str());
        return;
    }
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

Child::Child(const std::string& binary, const std::vector<std::string>& args,
             const std::string& errFile)
    : errFile_(errFile) {
    // posix_spawn wants char* arguments, so argv points into these local copies. They must not
    // change or go away before the spawn call, and the list must end in a null pointer.
    std::vector<std::string> copies = args;
    std::string path = binary;
    std::vector<char*> argv{path.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // After a failed start pid_ is -1, so started() is false and wait() returns -1 at once.
    if (posix_spawn(&pid_, path.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
}

Child::~Child() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        // A killed child stays a zombie until its status is collected.
        wait(10);
    }
}

bool Child::running() {
    // wait(0) looks once without blocking and also collects a child that has just ended. -2 is its
    // answer only for a live child.
    return wait(0) == -2 && pid_ > 0;
}

int Child::wait(double seconds) {
    // The status can be collected only once, so later calls answer from the stored code.
    if (exited_) return code_;
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        // Checked before the deadline, so that wait(0) still gets one look; after that it polls
        // every 10 ms.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
            return code_;
        }
        if (Clock::now() >= deadline) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Child::signal(int number) {
    // Once the child is collected pid_ is -1, and kill with -1 would signal every process the user
    // may reach.
    if (pid_ > 0) ::kill(pid_, number);
}

std::string Child::err() const {
    return readFile(errFile_);
}

Client::Client(const TempFolder& folder, const ClientOptions& o)
    : eventLog_(folder.path() + "/" + o.name + ".jsonl"),
      child_(
          DICERACE_BINARY,
          [&] {
              std::vector<std::string> args{"--headless",
                                            "--online",
                                            "--autoplay",
                                            "--scene",
                                            o.scene,
                                            "--speed",
                                            std::to_string(kSpeed),
                                            "--event-log",
                                            folder.path() + "/" + o.name + ".jsonl",
                                            "--set",
                                            "net.game_server=" + o.relayUrl,
                                            "--set",
                                            "net.probe=",
                                            "--time-limit",
                                            std::to_string(kLongestMatch)};
              args.insert(args.end(), o.extra.begin(), o.extra.end());
              return args;
          }(),
          folder.path() + "/" + o.name + ".err") {
}

Moves movesOf(const std::string& eventLog) {
    // What the relay carries and every device then computes alike; the seat filling, the
    // coins and the sound are each device's own.
    static const std::set<std::string> moves{"turn",   "throw", "rolled",  "choose",
                                             "step",   "land",  "effect",  "knock",
                                             "freeze", "pass",  "swapped", "end"};
    Moves out;
    std::map<int, int> stepsBack;  // seat: steps of its walk back still to come
    for (const auto& j : eventLines(eventLog)) {
        const std::string ev = j["ev"].get<std::string>();
        if (!moves.count(ev)) continue;
        const int seat = j.value("seat", -1);
        // A knock of 3 steps for seat 1 sends that seat's next three "step" events to walksBack
        // and the fourth to inOrder. The knock itself stays in order, and other seats' steps are
        // not affected.
        if (ev == "knock") stepsBack[seat] += j.value("steps", 0);
        if (ev == "step" && stepsBack[seat] > 0) {
            --stepsBack[seat];
            out.walksBack.push_back(j.dump());
        } else {
            out.inOrder.push_back(j.dump());
        }
    }
    return out;
}

std::vector<std::string> eventsOf(const std::string& eventLog, const std::string& ev) {
    std::vector<std::string> out;
    for (const auto& j : eventLines(eventLog))
        if (j["ev"] == ev) out.push_back(j.dump());
    return out;
}

}  // namespace playtest
