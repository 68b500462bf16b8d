#pragma once

// The flash shown at both pieces of a swap. It only has to go away again by itself.

#include "engine/core/Component.hpp"

namespace game {

class portal final : public engine::Component {
public:
    static constexpr float lifetime = 2.0f;  // seconds

    portal() : Component(Updates::No) {}
    // Counted from creation, not from the first shown frame, so that a portal made hidden
    // does not linger once it is shown.
    void onAttach() override;
};

}  // namespace game
