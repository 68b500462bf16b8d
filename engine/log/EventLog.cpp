/*
 * Writes each event as one JSON line to a file, standard output or a vector in memory. Opening
 * closes the previous target first, and the first failure is kept in error_, which makes write
 * drop later events until the next opening.
 */
#include "engine/log/EventLog.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/time/Time.hpp"

namespace engine {

EventLog::~EventLog() {
    close();
}

bool EventLog::open(const std::string& path) {
    close();
    // Cleared after close(), so a failed flush of the previous target does not mark the new log as
    // failed.
    error_.clear();
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    ownsFile_ = out_ != nullptr;
    return out_ != nullptr;
}

void EventLog::writeThrough() {
    if (out_) std::setvbuf(out_, nullptr, _IOLBF, BUFSIZ);
}

void EventLog::openInMemory() {
    close();
    error_.clear();
    inMemory_ = true;
    lines_.clear();
}

void EventLog::close() {
    inMemory_ = false;
    errno = 0;
    // Buffered lines reach the file only now: a log too short to fill the buffer fails here.
    if (out_ && std::fflush(out_) != 0 && !failed()) fail(errno);
    // Standard output is flushed above but not closed, since ownsFile_ stays false for it.
    if (ownsFile_ && out_ && std::fclose(out_) != 0 && !failed()) fail(errno);
    out_ = nullptr;
    ownsFile_ = false;
}

void EventLog::fail(int errorNumber) {
    // The text must not be empty, because failed() tests for just that; an errno of 0 therefore
    // gets a general reason.
    error_ = errorNumber != 0 ? std::strerror(errorNumber) : "write error";
}

void EventLog::write(std::string_view ev, nlohmann::json fields) {
    if (!enabled() || failed()) return;
    // Keeps insertion order, so "t" and "ev" lead the line.
    nlohmann::ordered_json line;
    // Game time to the millisecond keeps logs readable and stable across runs.
    line["t"] = std::round(time_.time() * 1000.0) / 1000.0;
    line["ev"] = ev;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    std::string text = line.dump();
    if (inMemory_) {
        lines_.push_back(std::move(text));
        return;
    }
    text.push_back('\n');
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) fail(errno);
}

}  // namespace engine
