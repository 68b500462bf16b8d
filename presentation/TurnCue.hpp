#pragma once

// Shows when the dice take a press. Before the match has started they stand greyed out; when
// the local seat may throw or pick a die, a glow pulses behind them and a label says what to
// do, popping in at the moment they become live. Only how things look: it reads the turn
// through `phase` and changes nothing the rules see.

#include <array>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class TurnCue final : public engine::Component {
public:
    enum class Phase {
        NotStarted,  // the match has not begun: no press counts yet
        Waiting,     // another seat's turn, or the dice are rolling or walking
        Throw,       // the local seat may throw
        Choose,      // the local seat may pick the die to walk first
    };
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kPulsePerSecond = 1.4f;
    static constexpr engine::Color kDimmed{0.55f, 0.55f, 0.62f, 0.55f};

    TurnCue() : engine::Component(Updates::ForDisplay) {}

    std::function<Phase()> phase;
    std::array<engine::Image*, 2> dice{};
    engine::Image* glow = nullptr;
    engine::Text* label = nullptr;

    void update(float dt) override;

    // Scale of the glow `age` seconds after the dice became live: larger while it pops in,
    // then breathing around 1.
    static float glowScale(float age);
    static const char* labelFor(Phase p);  // empty unless the local seat may press

private:
    Phase shown_ = Phase::NotStarted;
    float age_ = 0;
};

}  // namespace game
