#pragma once

// Reading back an event log in tests: its lines are JSON objects, each naming its event in
// "ev".

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The events named `ev` among `lines`, in order (every event when `ev` is empty).
inline std::vector<nlohmann::json> loggedEvents(const std::vector<std::string>& lines,
                                                std::string_view ev = "") {
    std::vector<nlohmann::json> out;
    for (const std::string& line : lines) {
        auto j = nlohmann::json::parse(line);
        if (ev.empty() || j["ev"] == ev) out.push_back(std::move(j));
    }
    return out;
}

// The same for a log written as text, one event a line.
inline std::vector<nlohmann::json> loggedEvents(const std::string& text, std::string_view ev = "") {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return loggedEvents(lines, ev);
}

}  // namespace testing_support
