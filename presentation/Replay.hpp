#pragma once

// An effect that plays every time it is shown again: the knock-back burst is hidden and shown
// again for every knock, and each time it should burst anew. Its animator rests in an unseen
// state; showing the object fires `trigger` on it.

#include <string>

#include "engine/core/Component.hpp"

namespace game {

class replayOnShow final : public engine::Component {
public:
    replayOnShow() : Component(Updates::No) {}
    std::string trigger;
    void onShow() override;
};

}  // namespace game
