/*
 * Turns a motion and the time spent in a state into a pose. The time is reduced to two values: a
 * phase that wraps, for the repeating motions, and a share that stops at 1, for Rise, the fades
 * and PopIn. Each case sets only the pose fields it needs; the others keep their neutral defaults.
 */
#include "engine/render/Motion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;

constexpr std::array<std::pair<std::string_view, Motion>, 11> kNames{{
    {"none", Motion::None},
    {"bob", Motion::Bob},
    {"hop", Motion::Hop},
    {"pulse", Motion::Pulse},
    {"shake", Motion::Shake},
    {"sway", Motion::Sway},
    {"spin", Motion::Spin},
    {"rise", Motion::Rise},
    {"fadeIn", Motion::FadeIn},
    {"fadeOut", Motion::FadeOut},
    {"popIn", Motion::PopIn},
}};

// Share of the state gone by, 0..1; a zero length counts as already over.
float progress(double t, float length) {
    // Written as a negation so that a NaN length also ends here, before the division.
    if (!(length > 0)) return 1;
    return std::clamp(static_cast<float>(t / static_cast<double>(length)), 0.0f, 1.0f);
}

// Phase within the repeating cycle, 0..1.
float cycle(double t, float length) {
    if (!(length > 0)) return 0;
    // fmod keeps the sign of its input: a quarter cycle before zero gives -0.25, which becomes
    // phase 0.75.
    const double p = std::fmod(t / static_cast<double>(length), 1.0);
    return static_cast<float>(p < 0 ? p + 1 : p);
}
}  // namespace

std::optional<Motion> motionFromName(std::string_view name) {
    for (const auto& [text, motion] : kNames)
        if (text == name) return motion;
    return std::nullopt;
}

MotionPose poseAt(Motion motion, double t, float length) {
    MotionPose pose;
    const float phase = cycle(t, length);
    const float done = progress(t, length);
    switch (motion) {
        case Motion::None:
            break;
        case Motion::Bob:
            pose.offset.y = 0.04f * std::sin(kTau * phase);
            break;
        case Motion::Hop:
            // Two hops per cycle: a walking piece bounces on every step.
            pose.offset.y = 0.08f * std::fabs(std::sin(kTau * phase));
            pose.scale = 1 + 0.04f * std::fabs(std::cos(kTau * phase));
            break;
        case Motion::Pulse:
            pose.scale = 1 + 0.06f * std::sin(kTau * phase);
            break;
        case Motion::Shake:
            // Whole numbers of swings, six sideways and four turning, bring both back to zero at
            // the cycle's end, so the repeat does not jump.
            pose.offset.x = 0.05f * std::sin(kTau * 6 * phase) * (1 - 0.5f * phase);
            pose.degrees = 6 * std::sin(kTau * 4 * phase);
            break;
        case Motion::Sway:
            pose.degrees = 8 * std::sin(kTau * phase);
            break;
        case Motion::Spin:
            pose.degrees = -360 * phase;
            break;
        case Motion::Rise:
            pose.offset.y = 0.6f * done;
            pose.scale = 1 + 0.3f * done;
            break;
        case Motion::FadeIn:
            pose.alpha = done;
            break;
        case Motion::FadeOut:
            pose.alpha = 1 - done;
            break;
        // Grows to 1.15 over the first 60%, then shrinks to 1: at 0.8 done the scale is 1.15 -
        // 0.15 * 0.2 / 0.4 = 1.075.
        case Motion::PopIn: {
            // Overshoots a little before settling, like a spring.
            const float s =
                done < 0.6f ? done / 0.6f * 1.15f : 1.15f - 0.15f * (done - 0.6f) / 0.4f;
            pose.scale = s;
            break;
        }
    }
    return pose;
}

}  // namespace engine
