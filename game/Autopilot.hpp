#pragma once

// A person at this device's seat who plays by themselves, for bots and for tests of online
// play. It presses the dice as a person does, after a person's pause: in relayed play its
// throws and choices go out through the game server like anybody's. It chooses its die by the
// computer seats' rule, but draws its pauses from a source of its own, so the match's own
// draws are the same whether a person or the autopilot plays.

#include "engine/core/Component.hpp"
#include "engine/random/Random.hpp"

namespace game {

class Manager;

class Autopilot final : public engine::Component {
public:
    Manager* manager = nullptr;  // the scene's controller when left empty

    void start() override;
    void update(float dt) override;
    double nextEventIn() const override;

private:
    // The seat this device plays: its seat of the room, or seat 0 in a local match.
    int ownSeat() const;
    // Whether the dice wait for this device's press (a throw or a choice) now.
    bool pressDue() const;

    engine::Random pauses_;
    double pressAt_ = -1;  // game time of the coming press; negative while none is planned
};

}  // namespace game
