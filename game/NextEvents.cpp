// When each part of the match next needs a frame, so that a fast run can skip the frames in
// between without changing what happens: computer seats about to act, pieces about to touch
// the square they walk to, dice that have rolled out, snowballs about to hit, and the turn
// timer about to run out.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/RelayedMessages.hpp"
#include "game/player.hpp"
#include "game/snow.hpp"
#include "online/Server.hpp"

namespace game {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();

float radiusOf(const engine::GameObject& o) {
    const auto* area = o.getComponent<engine::TriggerArea>();
    if (!area) return 0;
    engine::Vec3 s = o.lossyScale();
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (area->shape == engine::TriggerArea::Shape::Circle) return area->radius * scale;
    return 0.5f * std::max(area->size.x, area->size.y) * scale;  // never later than the box
}

// Seconds until `mover` at `speed` first overlaps `target`, if it heads straight for it.
double timeToTouch(const engine::GameObject& mover, const engine::GameObject& target,
                   double speed) {
    if (!(speed > 0)) return kNever;
    engine::Vec2 d = target.position().xy() - mover.position().xy();
    double gap = d.length() - radiusOf(mover) - radiusOf(target);
    return gap > 0 ? gap / speed : kNever;  // already touching: that contact is delivered
}

bool seatActsNow(const Dice& dice, int spiderbit) {
    return (dice.DiceState == DiceStates::Idle && spiderbit == 0) ||
           dice.DiceState == DiceStates::Choosing;
}
}  // namespace

double player::nextEventIn() const {
    // Asked for every seat in every frame, and most seats are neither ready nor pushed: their
    // own flags come first, before anything is looked up.
    if ((!ready && !Attacked) || !manager || manager->GameEnd) return kNever;
    if (AI && dice && id == manager->turn && Server::Myturn == Server::hostid &&
        seatActsNow(*dice, spiderbit))
        return 0;
    if (!(canMove || Attacked) || remainStep == 0 || !target) return kNever;
    return timeToTarget();
}

double player::timeToTarget() const {
    if (radiusOf_ != target->id()) {
        radiusOf_ = target->id();
        targetRadius_ = radiusOf(*target);
    }
    const double speedNow = walkSpeed();
    float own;
    if (collider) {
        const engine::Vec3 s = gameObject().lossyScale();
        own = collider->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    } else {
        own = radiusOf(gameObject());
    }
    engine::Vec2 d = target->position().xy() - gameObject().position().xy();
    const double gap = d.length() - own - targetRadius_;
    return gap > 0 && speedNow > 0 ? gap / speedNow : kNever;
}

double Manager::nextEventIn() const {
    if (GameEnd || !ready) return kNever;
    if (relayedPlay() && relayed && relayed->moveDue()) return 0;  // applied in the next frame
    if (!turnTimerRuns()) return kNever;
    const TurnTimer* t = timer(turn);  // a seat's, as the timer runs
    // A hint that has fallen due shows in the next frame, as it would with every frame.
    if (const char* hint = dueHint(); hint && dice->alarm && !hintShows(hint)) return 0;
    double next = t->secondsLeft();  // the time runs out
    if (turn == Server::Myturn) {    // the hints come up at half and at three tenths
        if (dice->DiceState == DiceStates::Idle && !t->below(0.5))
            next = std::min(next, t->secondsUntilBelow(0.5));
        if (dice->DiceState == DiceStates::Choosing && !t->below(0.3))
            next = std::min(next, t->secondsUntilBelow(0.3));
    }
    return next;
}

double Dice::nextEventIn() const {
    // The rolling dice show their values in the first frame that finds the roll played out.
    const bool rollOver =
        DiceState == DiceStates::Rolling && (!diceAnimator[0] || diceAnimator[0]->isInState("end"));
    return rollOver ? 0 : kNever;
}

double snow::nextEventIn() const {
    if (!setTarget_ || !target || hit_) return kNever;
    // The target may walk towards the ball: count the fastest a piece ever walks.
    return timeToTouch(gameObject(), *target, kSpeed + 7.0);
}

}  // namespace game
