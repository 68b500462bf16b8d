#pragma once

// One seat's turn timer: the seconds left of its turn, counted down in game seconds. Its bar
// only shows it and is never read back, so when the time runs out does not hang on how a float
// fill amount rounds step after step: frames of 1/60 s, one long skipped frame and frames cut
// anywhere all find it run out in the same frame.

#include <algorithm>

namespace game {

class TurnTimer {
public:
    static constexpr double kFullSeconds = 20;  // a full bar, draining by 0.05 a second

    void fill() { left_ = kFullSeconds; }
    void empty() { left_ = 0; }
    void drain(double seconds) { left_ -= seconds; }
    // Not above 0: the time is up.
    bool hasTimeLeft() const { return left_ > 0; }
    double secondsLeft() const { return left_; }
    // Whether the bar shows less than `share` (0 to 1) of the turn time.
    bool below(double share) const { return left_ < share * kFullSeconds; }
    // Seconds until the bar shows less than `share`; 0 or less once it does.
    double secondsUntilBelow(double share) const { return left_ - share * kFullSeconds; }
    // What the bar shows: the share of the turn time left, 0 to 1.
    float fillAmount() const {
        return static_cast<float>(std::clamp(left_ / kFullSeconds, 0.0, 1.0));
    }

private:
    double left_ = 0;
};

}  // namespace game
