#pragma once

// A scroll position (0..1) and the share of the content that is visible (the handle's size).

#include <functional>

#include "engine/core/Component.hpp"

namespace engine {

class Scrollbar final : public Component {
public:
    Scrollbar() : Component(Updates::No) {}

    float value() const { return value_; }
    // Clamped to 0..1 (not-a-number counts as 0); onValueChanged hears real changes only.
    void setValue(float v);
    float size() const { return size_; }
    void setSize(float s);  // clamped like the value

    std::function<void(float)> onValueChanged;

private:
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
