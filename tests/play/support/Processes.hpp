#pragma once

// Real programs for tests of online play: headless game clients that play through a relay
// (the relay tests' RelayProcess), each with its own event log in a temporary folder.

#include <sys/types.h>

#include <string>
#include <vector>

namespace playtest {

// A fresh temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A program started with its standard error kept in a file; killed if still running at the end.
class Child {
public:
    Child(const std::string& binary, const std::vector<std::string>& args,
          const std::string& errFile);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0 || exited_; }
    bool running();
    // The exit code once it ends within `seconds`; -1 for a signal, -2 when still running.
    int wait(double seconds);
    void signal(int number);
    std::string err() const;

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -2;
    std::string errFile_;
};

// One headless client of `scene`, autoplaying its seat through the relay.
struct ClientOptions {
    std::string scene = "GameScene_0";
    std::string relayUrl;
    std::string name;  // names its files in the folder
    std::vector<std::string> extra;
};

class Client {
public:
    Client(const TempFolder& folder, const ClientOptions& options);
    Child& process() { return child_; }
    const std::string& eventLog() const { return eventLog_; }

private:
    std::string eventLog_;
    Child child_;
};

// Game time runs this many times faster than the wall clock in every client alike: the same
// frames, only closer together.
inline constexpr int kSpeed = 6;
// The longest match a client plays, in game seconds (a whole match on the longest map takes
// some 400 to 700 online): a client still playing then stops, and the test sees its log cut.
inline constexpr int kLongestMatch = 1400;

// The moves of a client's event log without their times: what every client of a room must
// agree on. A piece knocked back walks back while the next turn begins, and the next seat's
// throw reaches each client at its own moment, so the steps of a walk back are kept apart:
// in order among themselves, and the rest in order.
struct Moves {
    std::vector<std::string> inOrder;
    std::vector<std::string> walksBack;
};
Moves movesOf(const std::string& eventLog);
// The events named `ev` of a log, as JSON texts without times.
std::vector<std::string> eventsOf(const std::string& eventLog, const std::string& ev);

}  // namespace playtest
