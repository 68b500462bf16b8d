#pragma once

// An effect that plays from its start every time it is shown: the knock-back burst is hidden
// and shown again for every knock, and each time it should burst anew.

#include "engine/core/Component.hpp"

namespace game {

class replayOnShow : public engine::Component {
public:
    replayOnShow() : Component(Updates::No) {}
    void onShow() override;
};

}  // namespace game
