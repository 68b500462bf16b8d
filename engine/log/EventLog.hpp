#pragma once

// The JSON-lines event log: one object per line, each with the game time "t" and the event
// name "ev", then the event's own fields. Off unless opened; callers test enabled() before
// building an event so that a match without a log pays nothing for it.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Time;

class EventLog {
public:
    explicit EventLog(const Time& time) : time_(time) {}
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // "-" is standard output. Returns false (and stays off) when the file cannot be opened.
    bool open(const std::string& path);
    // Every line reaches the file as it is written, not a buffer at a time: for runs that
    // somebody reads as they go (a real-time run, a room of online clients under test).
    // Call right after open().
    void writeThrough();
    // Keeps the lines in memory instead (tests read them back with lines()).
    void openInMemory();
    // Writes out what is buffered; a failure to do so counts as a failed write.
    void close();
    bool enabled() const { return out_ != nullptr || inMemory_; }
    // Whether a line could not be written (a full disk, a closed pipe). The lines after it
    // are not written; failed() stays true until the log is opened again, even once closed.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }  // the system's reason
    const std::vector<std::string>& lines() const { return lines_; }

    void write(std::string_view ev, nlohmann::json fields = nlohmann::json::object());

private:
    void fail(int errorNumber);

    const Time& time_;
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    bool inMemory_ = false;
    std::string error_;
    std::vector<std::string> lines_;
};

}  // namespace engine
