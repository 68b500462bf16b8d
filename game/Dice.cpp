/*
 * Runs a roll from the press to the chosen die, with DiceState as the gate between steps. press()
 * makes the throw, dicethrow() plays it, and update() polls OnDiceEnd() until the animation ends;
 * then the dice wait in Choosing for another press, or fturn() passes the turn on. In local play
 * the steps follow one another here, while in relayed play press() and diceSelect() send the throw
 * and the choice to the server. dicethrow() and fturn() remember the seat they began with and stop
 * if the turn has moved on during a wait.
 */
#include "game/Dice.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/GameLog.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "online/protocol/Messages.hpp"
#include "sound/soundPlay.hpp"

namespace game {

void Dice::onAttach() {
    registerCall("onDiceClick_0", [this] { onDiceClick(0); });
    registerCall("onDiceClick_1", [this] { onDiceClick(1); });
}

int Dice::faceSetOfTurn() const {
    int t = manager ? manager->turn : 0;
    return t >= 0 && t < 4 ? Server::diceimg[static_cast<std::size_t>(t)] : 0;
}

void Dice::onDiceClick(int id) {
    // Once this device has sent the time-out, a press would reach the relay after it.
    if (!manager || !manager->ready || manager->timeOutSent()) return;
    const int turn = manager->turn;
    // In relayed play a device presses for its own seat, and the host's device also for the seats
    // the computer plays.
    if (Manager::relayedPlay() && turn != Server::Myturn) {
        player* p = manager->seat(turn);
        if (!(p && p->AI && Server::Myturn == Server::hostid)) return;
    }
    if (Manager::Aimode && id == 0 && turn != 0) return;
    press(id);
}

void Dice::pressFor(int seat, int id) {
    if (!manager || !manager->ready || seat != manager->turn || manager->timeOutSent()) return;
    if (Manager::relayedPlay() && seat != Server::Myturn) return;
    press(id);
}

void Dice::press(int id) {
    const int turn = manager->turn;
    if (DiceState == DiceStates::Idle) {
        // Leaving Idle at once makes a second press do nothing, as press() acts in Idle and
        // Choosing alone.
        DiceState = DiceStates::Throwing;
        engine::Random& rnd = engine().random();
        dice_0_num = rnd.range(1, 6);
        dice_1_num = rnd.range(1, 6);
        // The random values are drawn even when a scripted throw replaces them, so later draws
        // from the shared source do not shift.
        if (!scriptedThrows.empty()) {
            dice_0_num = scriptedThrows.front()[0];
            dice_1_num = scriptedThrows.front()[1];
            scriptedThrows.pop_front();
        }
        // Used just for a computer seat's throw in relayed play, but drawn for each throw: moving
        // it into that branch would change the draws that follow in local play.
        float r = rnd.rangeFloat(0.7f, 2.0f);
        if (Manager::localPlay()) {
            float wt = id == -2 ? rnd.rangeFloat(1.0f, 2.5f) : 0.0f;
            startRoutine(dicethrow(wt, dice_0_num, dice_1_num));
        } else if (manager->server) {
            player* p = manager->seat(turn);
            const float wait = p && p->AI ? r : 0.0f;
            manager->server->send(online::encode(online::Throw{wait, dice_0_num, dice_1_num}));
        }
    } else if (DiceState == DiceStates::Choosing) {
        DiceState = DiceStates::Chosen;
        startRoutine(diceSelect(id, 0));
    }
}

// A throw belongs to the turn it was made in: should that turn end on the way (its time ran
// out), the rest of the roll is not played into the next seat's turn.
engine::Routine Dice::dicethrow(float wt, int num_0, int num_1) {
    DiceState = DiceStates::Accepted;
    const int seat = manager ? manager->turn : -1;
    co_await engine::seconds(wt);
    if (manager && manager->turn != seat) co_return;
    if (manager) soundPlay::PlaySound(manager->single_dice);
    DiceState = DiceStates::Throwing;
    // bothTooHigh(), OnDiceEnd() and diceSelect() read these fields, so they must hold the throw
    // being played before the roll can end.
    dice_0_num = num_0;
    dice_1_num = num_1;
    logEvent(engine(), "throw", [&] {
        return nlohmann::json{{"seat", manager ? manager->turn : -1}, {"values", {num_0, num_1}}};
    });
    if (manager) tally.record(manager->turn, num_0, num_1);
    const std::string roll = "dice_" + std::to_string(faceSetOfTurn());
    if (diceAnimator[0]) {
        diceAnimator[0]->gameObject().setActive(true);
        diceAnimator[0]->setTrigger(roll);
    }
    if (diceImg[0]) diceImg[0]->gameObject().setActive(false);
    // From here update() polls the first die's animator alone for the end of the roll; without
    // one, the next update ends it.
    DiceState = DiceStates::Rolling;
    co_await engine::seconds(0.1f);
    if (manager && manager->turn != seat) co_return;
    if (diceAnimator[1]) {
        diceAnimator[1]->gameObject().setActive(true);
        diceAnimator[1]->setTrigger(roll);
    }
    if (diceImg[1]) diceImg[1]->gameObject().setActive(false);
}

void Dice::update(float dt) {
    if (DiceState == DiceStates::Rolling) OnDiceEnd();
    if (manager && manager->turn == Server::Myturn && engine().watched()) {
        std::size_t t = static_cast<std::size_t>(manager->turn);
        if (t < playerui.size() && playerui[t]) {
            engine::Vec3 at = gameObject().position();
            float goalX = playerui[t]->position().x;
            // A long frame arrives instead of swinging past the panel (see the camera).
            const float share = std::min(4 * dt, 1.0f);
            // Only x moves: a frame of 0.1 s covers 0.4 of the remaining distance, and one of 0.25
            // s or longer arrives.
            gameObject().setPosition({engine::lerp(at.x, goalX, share), at.y, at.z});
        }
    }
}

bool Dice::bothTooHigh() const {
    player* p = manager ? manager->seat(manager->turn) : nullptr;
    if (!p) return false;
    // A piece still walking back from a knock-back is measured from where it will stop.
    const int at = p->restingSquare();
    // In local play a seat other than 0 is tested only when the computer plays it.
    const bool tested = Manager::relayedPlay() || manager->turn == 0 || p->AI;
    // With endpoint at 100, say, and the piece at 97, a 4 and a 5 both overshoot and the turn
    // passes; a 3 lands exactly on 100 and leaves a choice.
    return tested && at <= 999 && at + dice_0_num > manager->endpoint &&
           at + dice_1_num > manager->endpoint;
}

void Dice::OnDiceEnd() {
    if (DiceState != DiceStates::Rolling) return;
    if (diceAnimator[0] && !diceAnimator[0]->isInState("end")) return;
    DiceState = DiceStates::Showing;
    engine::Resources& res = engine().resources();
    const std::string set = std::to_string(faceSetOfTurn());
    const std::array<int, 2> values{dice_0_num, dice_1_num};
    for (std::size_t i = 0; i < 2; ++i) {
        if (diceAnimator[i]) diceAnimator[i]->gameObject().setActive(false);
        if (diceImg[i])
            diceImg[i]->sprite =
                res.loadSprite("Textures/dice/dice_" + set + "/end/" + std::to_string(values[i]));
    }
    for (auto* img : diceImg)
        if (img) img->gameObject().setActive(true);
    logEvent(engine(), "rolled", [&] {
        return nlohmann::json{{"seat", manager ? manager->turn : -1}, {"values", values}};
    });
    if (bothTooHigh()) {
        // The state stays Showing during the pause in fturn(), so a press meanwhile does nothing.
        startRoutine(fturn());
        return;
    }
    DiceState = DiceStates::Choosing;
}

engine::Routine Dice::fturn() {
    const int seat = manager ? manager->turn : -1;
    co_await engine::seconds(0.5f);
    // Not when the turn has ended meanwhile (its time ran out): that would pass the next one.
    if (!manager || manager->turn != seat) co_return;
    if (player* p = manager->seat(seat)) p->handTurnOn(seat, "dice too high");
}

engine::Routine Dice::diceSelect(int id, float wt) {
    // AiDecide() comes here directly with a wait; while it lasts, this state keeps a press from
    // choosing as well.
    DiceState = DiceStates::ChoiceAccepted;
    co_await engine::seconds(wt);
    DiceState = DiceStates::Chosen;
    if (id != 0 && id != 1) co_return;
    if (diceImg[static_cast<std::size_t>(id)])
        diceImg[static_cast<std::size_t>(id)]->gameObject().setLocalScale(1.2f);
    if (!manager) co_return;
    const int chosen = id == 0 ? dice_0_num : dice_1_num;
    const int other = id == 0 ? dice_1_num : dice_0_num;
    if (Manager::localPlay()) {
        manager->DiceForPlayer(manager->turn, id, chosen, other);
    } else if (manager->server) {
        manager->server->send(online::encode(online::DieChoice{id, chosen, other, manager->turn}));
    }
}

}  // namespace game
