// How a computer seat chooses the die to walk first: towards a good square, else a plain one.

#include "engine/core/Engine.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"

namespace game {

namespace {
bool isGood(const wapoint* sq) {
    if (!sq) return false;
    switch (sq->item) {
        case items::ladder:
        case items::dicePlus:
        case items::snow:
        case items::cutWay:
            return true;
        case items::plusMinus:
            return sq->prize >= 1;
        default:
            return false;
    }
}
bool isPlain(const wapoint* sq) {
    return sq && sq->item == items::normal;
}
}  // namespace

int player::preferredDie() const {
    if (!manager || !dice) return -1;
    // A piece still walking back from a knock-back walks its die from where it will stop.
    const int from = restingSquare();
    const wapoint* t0 = manager->square(from + dice->dice_0_num);
    const wapoint* t1 = manager->square(from + dice->dice_1_num);
    if (isGood(t0)) return 0;
    if (isGood(t1)) return 1;
    if (isPlain(t0)) return 0;
    if (isPlain(t1)) return 1;
    return -1;
}

void player::AiDecide() {
    if (!manager || !dice) return;
    engine::Random& rnd = engine().random();
    int die = preferredDie();
    // Only a plain square for the first die may be taken at once.
    const wapoint* t0 = manager->square(restingSquare() + dice->dice_0_num);
    const bool atOnce = die == 0 && !isGood(t0);
    if (die < 0) {
        // Left to chance, unless a scenario has said which.
        auto scripted = ScriptedDraws::take(manager->draws.computerDie);
        die = scripted ? *scripted : rnd.range(0, 1);
    }
    const float wait = rnd.rangeFloat(atOnce ? 0.0f : 1.0f, 2.5f);
    startRoutine(dice->diceSelect(die, wait));
}

}  // namespace game
