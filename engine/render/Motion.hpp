#pragma once

// How an animator state moves what it draws. A motion is a pure function of the time spent in
// the state, so a paused game shows a still picture and a replay draws the same frames.

#include <optional>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

enum class Motion { None, Bob, Hop, Pulse, Shake, Sway, Spin, Rise, FadeIn, FadeOut, PopIn };

std::optional<Motion> motionFromName(std::string_view name);

// What a motion does to an object at one moment: an offset in its own units (scene units in the
// world, canvas units on the canvas), a uniform scale, a turn in degrees and an opacity.
struct MotionPose {
    Vec2 offset;
    float scale = 1;
    float degrees = 0;
    float alpha = 1;
};

// `t` is the time in the state and `length` the state's length in seconds (a looping state
// repeats its motion every length).
MotionPose poseAt(Motion motion, double t, float length);

}  // namespace engine
