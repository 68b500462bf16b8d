/*
 * Changes a tween through its handle, looking it up by id on each call, so a handle with no owner
 * or no tween found changes nothing and still returns a copy for chaining.
 */
#include "engine/anim/Tween.hpp"

#include <cmath>
#include <utility>

#include "engine/anim/Tweens.hpp"

namespace engine {

Tween Tween::setDelay(float seconds) const {
    // Past the waiting phase a delay is ignored; zero, negative and NaN seconds become 0.
    if (auto* r = owner_ ? owner_->find(id_) : nullptr; r && r->phase == Tweens::Phase::Waiting)
        r->delayLeft = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    return *this;
}

Tween Tween::setOnComplete(std::function<void()> onComplete) const {
    if (auto* r = owner_ ? owner_->find(id_) : nullptr) r->onComplete = std::move(onComplete);
    return *this;
}

Tween Tween::setForDisplay() const {
    if (auto* r = owner_ ? owner_->find(id_) : nullptr) r->forDisplay = true;
    return *this;
}

Tween Tween::setEase(Ease ease) const {
    if (auto* r = owner_ ? owner_->find(id_) : nullptr) r->ease = ease;
    return *this;
}

}  // namespace engine
