#include "menu/CircleChanceDot.hpp"

#include <limits>

#include "engine/core/GameObject.hpp"
#include "menu/MainMenu.hpp"

namespace game {

void CircleChanceDot::onTriggerEnter(engine::GameObject& other) {
    if (mainmenu == nullptr || other.name() != "pin") return;
    // The speed factor is a float; the threshold is compared in double precision.
    if (!(static_cast<double>(mainmenu->circleCount) < kStopBelow) || !mainmenu->circleRun) return;
    mainmenu->wheelStopped(prize);
}

double CircleChanceDot::nextEventIn() const {
    const bool turning = mainmenu && mainmenu->circleRun && !mainmenu->StopCircle;
    return turning ? 0 : std::numeric_limits<double>::infinity();
}

}  // namespace game
