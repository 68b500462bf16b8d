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

void player::AiDecide() {
    if (!manager || !dice) return;
    engine::Random& rnd = engine().random();
    // A piece still walking back from a knock-back walks its die from where it will stop.
    const int from = restingSquare();
    const wapoint* t0 = manager->square(from + dice->dice_0_num);
    const wapoint* t1 = manager->square(from + dice->dice_1_num);
    int die;
    float wait;
    if (isGood(t0)) {
        die = 0;
        wait = rnd.rangeFloat(1.0f, 2.5f);
    } else if (isGood(t1)) {
        die = 1;
        wait = rnd.rangeFloat(1.0f, 2.5f);
    } else if (isPlain(t0)) {
        die = 0;
        wait = rnd.rangeFloat(0.0f, 2.5f);
    } else if (isPlain(t1)) {
        die = 1;
        wait = rnd.rangeFloat(1.0f, 2.5f);
    } else {
        // Left to chance, unless a scenario has said which.
        auto scripted = ScriptedDraws::take(manager->draws.computerDie);
        die = scripted ? *scripted : rnd.range(0, 1);
        wait = rnd.rangeFloat(1.0f, 2.5f);
    }
    startRoutine(dice->diceSelect(die, wait));
}

}  // namespace game
