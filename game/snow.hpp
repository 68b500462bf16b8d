#pragma once

// A thrown snowball: it flies to its target's piece and, on contact, freezes that seat and lets
// the thrower's turn go on.

#include "engine/core/Component.hpp"
#include "engine/resources/AudioClip.hpp"

namespace game {

class snow final : public engine::Component {
public:
    bool setTarget_ = false;
    engine::GameObject* target = nullptr;
    engine::GameObject* shooter = nullptr;
    int shooterId = 0;
    int targetId = 0;
    engine::AudioClip ice_crack;

    static constexpr float kSpeed = 5.0f;

    void setTarget(int id, int shooterSeat);
    void update(float dt) override;
    void onTriggerEnter(engine::GameObject& other) override;
    double nextEventIn() const override;

private:
    bool hit_ = false;
};

}  // namespace game
