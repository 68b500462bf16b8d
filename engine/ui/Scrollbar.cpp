/*
 * Keeps the value and the handle's size within 0..1, and stores a new value before reporting it,
 * so the callback can read it back.
 */
#include "engine/ui/Scrollbar.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void Scrollbar::setValue(float v) {
    v = clamp01(v);
    if (v == value_) return;
    value_ = v;
    if (onValueChanged) onValueChanged(value_);
}

void Scrollbar::setSize(float s) {
    size_ = clamp01(s);
}

}  // namespace engine
