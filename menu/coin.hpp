#pragma once

// A flying coin of a reward: it sets off sideways from where it was made, is drawn in on a
// curve towards the coin counter's icon, and vanishes there. The first coin of a flight
// (id 0) instead stays and counts the counter up to the stored balance, which already holds
// the reward: the counting only catches the display up.

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Text;
}

namespace game {

class coin final : public engine::Component {
public:
    static constexpr float kSpeed = 600;     // canvas units per second at most
    static constexpr float kDrawIn = 0.12f;  // share of the way the aim point closes each frame
    static constexpr float kArrived = 10;    // canvas units from the target
    static constexpr int kCountSteps = 50;   // the counting adds a fiftieth of the reward a frame

    engine::GameObject* target = nullptr;
    engine::Vec3 dest;
    engine::Vec3 target_;
    engine::Text* cointext = nullptr;
    engine::GameObject* parent = nullptr;
    bool startAdd = false;
    int id = 0;
    int money = 0;

    void start() override;
    void update(float dt) override;
    // Flying coins move every frame; none may be skipped while they are in the air.
    double nextEventIn() const override;

    engine::Routine counterUp();

private:
    bool findTarget();
    // The target and the counter by id, looked up again each frame: either may be removed
    // while the coin is in the air.
    bool targetStillThere();
    void aimSideways();
    void fly(float dt);
    void vanish();

    std::uint64_t targetId_ = 0;
    std::uint64_t counterId_ = 0;
};

}  // namespace game
