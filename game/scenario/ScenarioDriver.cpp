/*
 * Presses the dice for the person on turn, either from that turn's press list or as soon as the
 * seat is ready and the dice are idle or choosing. update first notices a new turn by the
 * manager's turn count, which resets the press position and start time, and then presses.
 * nextEventIn repeats the same decisions without acting, so the two must change together.
 */
#include "game/scenario/ScenarioDriver.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"

namespace game {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}

player* ScenarioDriver::personOnTurn(const Manager& m) const {
    player* p = m.seat(m.turn);
    return p && !p->AI && m.dice ? p : nullptr;
}

void ScenarioDriver::beginTurn(const Manager& m) {
    seenTurns_ = m.turnsPlayed;
    presses_ = nullptr;
    nextPress_ = 0;
    began_ = m.turnBegan;
    if (m.turn < 0 || m.turn > 3) return;
    const std::size_t seat = static_cast<std::size_t>(m.turn);
    const auto& script = turns[seat];
    // Points into turns, so that list must not change while the turn is played. An empty press
    // list still counts as a script and gives no press, where null would press at once.
    if (script && turnsTaken_[seat] < script->size()) presses_ = &(*script)[turnsTaken_[seat]];
    ++turnsTaken_[seat];
}

void ScenarioDriver::pressAtOnce(Manager& m, player& p) {
    if (!p.ready) return;
    if (m.dice->DiceState == DiceStates::Idle) {
        m.dice->pressFor(p.id, 0);
    } else if (m.dice->DiceState == DiceStates::Choosing) {
        int die = 0;
        if (p.id == 0 && nextChoice_ < choices.size()) die = choices[nextChoice_++];
        m.dice->pressFor(p.id, die);
    }
}

void ScenarioDriver::update(float) {
    Manager* m = Manager::getinstance;
    if (!m) return;
    if (m->turnsPlayed != seenTurns_) beginTurn(*m);
    player* p = personOnTurn(*m);
    if (!p) return;
    if (!presses_) {
        pressAtOnce(*m, *p);
        return;
    }
    const double now = engine().time().time();
    // Presses that fell due since the last frame are made together, in order: with a turn begun at
    // 10 and presses at 0.5 and 3 still open, a frame at 13.2 makes both.
    while (nextPress_ < presses_->size() && now >= began_ + (*presses_)[nextPress_].at) {
        m->dice->pressFor(p->id, (*presses_)[nextPress_].die);
        ++nextPress_;
    }
}

double ScenarioDriver::nextEventIn() const {
    const Manager* m = Manager::getinstance;
    if (!m) return kNever;
    if (m->turnsPlayed != seenTurns_) return 0;  // a turn began: its script starts now
    const player* p = personOnTurn(*m);
    if (!p) return kNever;
    if (!presses_) {
        const float state = m->dice->DiceState;
        return p->ready && (state == DiceStates::Idle || state == DiceStates::Choosing) ? 0
                                                                                        : kNever;
    }
    if (nextPress_ >= presses_->size()) return kNever;
    const double due = began_ + (*presses_)[nextPress_].at;
    return std::max(0.0, due - engine().time().time());
}

}  // namespace game
