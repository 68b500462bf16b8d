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
    const std::vector<std::string>& inOrder() const { return order_; }
    bool contains(std::string_view name) const;
    void clear();

private:
    std::vector<std::string> order_;
    std::set<std::string, std::less<>> distinct_;
};

}  // namespace engine
