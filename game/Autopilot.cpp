/*
 * Presses the dice for this device's seat after a drawn pause. update() works in two passes: when
 * a press first becomes due it plans a moment in pressAt_, and a later call at or past that moment
 * presses through Dice::pressFor(). If an update finds the press no longer due, the plan is
 * dropped and the next press gets a fresh pause. nextEventIn() reports the time left on the same
 * plan.
 */
#include "game/Autopilot.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"

namespace game {

namespace {
// A person takes a moment to throw, and a little longer to weigh the two dice.
constexpr float kThrowPauseLow = 0.4f, kThrowPauseHigh = 1.2f;
constexpr float kChoicePauseLow = 0.6f, kChoicePauseHigh = 1.8f;
}  // namespace

void Autopilot::start() {
    if (!manager) manager = Manager::getinstance;
    // Apart from the match's draws (see the header), and different on every device.
    pauses_.reseed(std::hash<std::string>{}(playerinfo::userid()));
}

int Autopilot::ownSeat() const {
    return Manager::relayedPlay() ? Server::Myturn : 0;
}

bool Autopilot::pressDue() const {
    if (!manager || !manager->ready || manager->GameEnd || !manager->dice) return false;
    const int seat = ownSeat();
    if (seat < 0 || manager->turn != seat) return false;
    const player* p = manager->seat(seat);
    if (!p || p->AI) return false;
    const float state = manager->dice->DiceState;
    // A throw waits until spiderbit is 0; a choice does not look at it.
    return (state == DiceStates::Idle && p->spiderbit == 0) || state == DiceStates::Choosing;
}

void Autopilot::update(float /*dt*/) {
    if (!pressDue()) {
        pressAt_ = -1;
        return;
    }
    Dice& dice = *manager->dice;
    const bool choosing = dice.DiceState == DiceStates::Choosing;
    const double now = engine().time().time();
    if (pressAt_ < 0) {
        pressAt_ = now + (choosing ? pauses_.rangeFloat(kChoicePauseLow, kChoicePauseHigh)
                                   : pauses_.rangeFloat(kThrowPauseLow, kThrowPauseHigh));
        return;
    }
    if (now < pressAt_) return;
    // Cleared before pressing, so the choice after a throw gets a pause of its own.
    pressAt_ = -1;
    const int seat = ownSeat();
    const player* p = manager->seat(seat);
    int die = 0;
    if (choosing && p) {
        const int preferred = p->preferredDie();
        die = preferred >= 0 ? preferred : pauses_.range(0, 1);
    }
    dice.pressFor(seat, die);
}

double Autopilot::nextEventIn() const {
    if (!pressDue()) return std::numeric_limits<double>::infinity();
    // A press is due but not yet planned, and it takes an update() to plan it, so the wait is
    // zero.
    if (pressAt_ < 0) return 0;
    return std::max(0.0, pressAt_ - engine().time().time());
}

}  // namespace game
