#pragma once

// A board decoration that turns steadily and swells and shrinks around its rest size.

#include "engine/core/Component.hpp"

namespace game {

class behavior final : public engine::Component {
public:
    behavior() : Component(Updates::ForDisplay) {}
    int rotateSpeed = 0;     // degrees turned per sixtieth of a second, clockwise on screen
    bool downScale = false;  // shrinking at the moment
    float scaleRate = 0;     // how far past the rest size the pulse goes; 0 keeps the size
    float scalespeed = 0;    // how fast it pulses

    void update(float dt) override;

private:
    void turn(float dt);
    void pulse(float dt);
};

}  // namespace game
