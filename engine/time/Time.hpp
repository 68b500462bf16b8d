#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game sees it. Game time is scaled by `timeScale`; real time is not.
// A time scale of 0 freezes game time and everything that runs on it (timers, waits of
// seconds, named calls, tweens, animators); real-time waits go on.
class Time {
public:
    float deltaTime() const { return deltaTime_; }              // scaled seconds of this frame
    float unscaledDeltaTime() const { return unscaledDelta_; }  // real seconds of this frame
    double time() const { return time_; }                       // game seconds since start
    double realtimeSinceStartup() const { return realtime_; }
    std::uint64_t frameCount() const { return frame_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Called by the frame loop at the start of every frame.
    void beginFrame(float realSeconds) {
        unscaledDelta_ = realSeconds;
        deltaTime_ = realSeconds * timeScale_;
        time_ += deltaTime_;
        realtime_ += realSeconds;
        ++frame_;
    }

private:
    float deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    double time_ = 0, realtime_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
