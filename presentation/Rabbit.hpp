#pragma once

// A rabbit on the board that dashes now and then. Its picture faces the same way for the
// first dash and turns round for every later one, so it runs back and forth.

#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
}

namespace game {

class rabbit final : public engine::Component {
public:
    static constexpr int minPause = 7;  // whole seconds between dashes, both ends possible
    static constexpr int maxPause = 11;

    bool bool_ = false;  // the picture's current horizontal flip

    rabbit();
    void start() override;

    // The first dash, then every later dash; called by name.
    void RunRabbit();
    void RunRabbit2();

private:
    void scheduleNext(const char* callName);
    engine::Animator* animator() const;
    engine::SpriteRenderer* picture() const;
};

}  // namespace game
