#pragma once

// Board records (squares, snake points, props) found by their number. Boards are checked and
// walked by number, and a search along the list for every look-up would make those checks
// quadratic in the size of the board.

#include <unordered_map>
#include <vector>

namespace game {

template <typename T>
class NumberedIndex {
public:
    explicit NumberedIndex(const std::vector<T>& list) {
        for (const T& e : list) byNumber_.emplace(e.id, &e);
    }
    // Null when no record has that number; the first of several with one number.
    const T* find(int number) const {
        const auto it = byNumber_.find(number);
        return it == byNumber_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<int, const T*> byNumber_;
};

}  // namespace game
