#pragma once

// Marks a UI element whose rectangle clips everything drawn below it in the hierarchy, as a
// scrolled list shows only what lies inside its window. The element itself is drawn as usual.

#include "engine/core/Component.hpp"

namespace engine {

class RectMask final : public Component {
public:
    RectMask() : Component(Updates::No) {}
};

}  // namespace engine
