#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every name asked for, in order (repeats included) and as a set, so a test can tell both
// "what did the game ask for, in what order" and "did it ever ask for this".
class RequestLog {
public:
    void record(std::string_view name);
    std::vector<std::string> inOrder() const;
    bool contains(std::string_view name) const;
    void clear();

private:
    // Each name is kept once; the order refers to it, so asking again copies no text.
    std::set<std::string, std::less<>> distinct_;
    std::vector<const std::string*> order_;
};

}  // namespace engine
