#pragma once

// A handle on one running tween, made by Tweens, used to set it up right after making it:
//   scene.tweens().scale(obj, {1.1f, 1.1f, 1}, 0.1f).setEase(Ease::OutQuad).setOnComplete(f);
// The setters do nothing once the tween is over (finished or cancelled), so a kept handle is
// harmless while its scene lives; it must not outlive the scene.

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.hpp"

namespace engine {

class Tweens;

class Tween {
public:
    Tween() = default;

    // Waits this many game seconds before starting; only before the tween has started.
    Tween setDelay(float seconds) const;
    // Runs once after the final value is set, in the step in which the tween ends.
    Tween setOnComplete(std::function<void()> onComplete) const;
    Tween setEase(Ease ease) const;
    // Only for show: nothing waits for it, so it never holds up skipped frames and arrives in
    // whichever frame comes after its end. Not with a completion callback that matters.
    Tween setForDisplay() const;

    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    friend class Tweens;
    Tween(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}

    Tweens* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
