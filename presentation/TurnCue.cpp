/*
 * Polls the phase on each update and derives the look of dice, glow and label from it. The time
 * since the last phase change drives both the pop and the pulse, so comparing with the remembered
 * phase has to come before drawing.
 */
#include "presentation/TurnCue.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"

namespace game {

namespace {
bool live(TurnCue::Phase p) {
    return p == TurnCue::Phase::Throw || p == TurnCue::Phase::Choose;
}
}  // namespace

float TurnCue::glowScale(float age) {
    if (age < kPopSeconds) {
        const float t = age / kPopSeconds;
        // Halfway through the pop t is 0.5, giving 1.6 - 0.6 * 0.5 * 1.5 = 1.15.
        return 1.6f - 0.6f * t * (2 - t);  // eases from 1.6 down to 1
    }
    // Counting from the end of the pop starts the sine at 0, so the scale passes on from 1 without
    // a jump.
    const float wave =
        std::sin(2 * std::numbers::pi_v<float> * kPulsePerSecond * (age - kPopSeconds));
    return 1 + 0.08f * wave;
}

const char* TurnCue::labelFor(Phase p) {
    switch (p) {
        case Phase::Throw:
            return "Your turn: tap the dice!";
        case Phase::Choose:
            return "Pick the die to walk first";
        default:
            return "";
    }
}

void TurnCue::update(float dt) {
    // Without a phase source the dice count as waiting: not dimmed, and with no cue.
    const Phase now = phase ? phase() : Phase::Waiting;
    // A new cue pops in each time the dice become live, and when throwing turns to choosing.
    if (now != shown_)
        age_ = 0;
    else
        age_ += dt;
    shown_ = now;
    for (engine::Image* die : dice)
        if (die) die->color = now == Phase::NotStarted ? kDimmed : engine::Color{};
    const bool on = live(now);
    if (glow) {
        engine::GameObject& g = glow->gameObject();
        if (g.activeSelf() != on) g.setActive(on);
        if (on) {
            g.setLocalScale(glowScale(age_));
            const float wave = std::sin(2 * std::numbers::pi_v<float> * kPulsePerSecond * age_);
            // Opacity swings between 0.5 and 1.
            glow->color.a = 0.75f + 0.25f * wave;
        }
    }
    if (label) {
        engine::GameObject& l = label->gameObject();
        if (l.activeSelf() != on) l.setActive(on);
        label->text = labelFor(now);
        // The label pops less than the glow, from 1.42 down to 1, and then holds still while the
        // glow keeps pulsing.
        if (on) l.setLocalScale(age_ < kPopSeconds ? glowScale(age_) * 0.7f + 0.3f : 1.0f);
    }
}

}  // namespace game
