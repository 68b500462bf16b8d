#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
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
    // Each name is kept once; the order refers to it, so asking again copies no text. A hash
    // set: a scene asks for hundreds of long paths that share their beginnings. Its elements
    // stay where they are when it grows, so the order's pointers stay good.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_set<std::string, NameHash, std::equal_to<>> distinct_;
    std::vector<const std::string*> order_;
};

}  // namespace engine
