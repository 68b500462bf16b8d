#include "game/RelayedMessages.hpp"

#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"

namespace game {

LocalPlayer RelayedMessages::localPlayer() const {
    return {playerinfo::username(), playerinfo::Avatar(), playerinfo::Dice(), playerinfo::userid()};
}

bool RelayedMessages::onlineMode() const {
    return Manager::onlinemode;
}

bool RelayedMessages::againstComputer() const {
    return Manager::Aimode;
}

bool RelayedMessages::claimStart() {
    if (!manager || manager->Started) return false;
    manager->Started = true;
    return true;
}

// ---- relayed moves -------------------------------------------------------------------------

void RelayedMessages::throwDice(const online::Throw& m) {
    relay(m);
}
void RelayedMessages::chooseDie(const online::DieChoice& m) {
    relay(m);
}
void RelayedMessages::turnExpired(int seat) {
    relay(online::TurnExpired{seat});
}
void RelayedMessages::randomOutcome(const online::RandomOutcome& m) {
    relay(m);
}

void RelayedMessages::relay(Move move) {
    waiting_.push_back(std::move(move));
    applyWaiting();
}

void RelayedMessages::applyWaiting() {
    while (!waiting_.empty() && readyFor(waiting_.front())) {
        const Move move = std::move(waiting_.front());
        waiting_.pop_front();
        apply(move);
    }
}

// What each move waits for. Anything else (a move no device would send now, a forged one) is
// applied at once, as it always was, so that nothing can stop the moves behind it for good.
bool RelayedMessages::readyFor(const Move& move) const {
    const Dice* dice = manager ? manager->dice : nullptr;
    if (!dice) return true;
    const float state = dice->DiceState;
    // A throw belongs to a turn that has begun: not while the last move or pass still runs.
    if (std::holds_alternative<online::Throw>(move))
        return state != DiceStates::Chosen && state != DiceStates::Showing;
    // A choice follows the roll of its throw.
    if (std::holds_alternative<online::DieChoice>(move))
        return state != DiceStates::Accepted && state != DiceStates::Throwing &&
               state != DiceStates::Rolling;
    // An outcome follows its seat's landing on the random square, and like a relayed die it
    // waits for the walks back: it moves a piece or throws again.
    if (const auto* o = std::get_if<online::RandomOutcome>(&move)) {
        const player* p = manager->seat(o->seat);
        const bool moving = p && o->seat == manager->turn && state == DiceStates::Chosen;
        return (!moving || p->awaitingOutcome) && !manager->anyWalkingBack();
    }
    return true;  // a time-out keeps its place among the moves
}

void RelayedMessages::apply(const Move& move) {
    if (!manager) return;
    if (const auto* t = std::get_if<online::Throw>(&move)) {
        if (manager->dice)
            manager->dice->startRoutine(manager->dice->dicethrow(t->wait, t->die0, t->die1));
    } else if (const auto* c = std::get_if<online::DieChoice>(&move)) {
        // A choice for a seat whose turn is over came after its time-out: too late.
        if (c->seat == manager->turn) manager->DiceForPlayer(c->seat, c->die, c->chosen, c->other);
    } else if (const auto* e = std::get_if<online::TurnExpired>(&move)) {
        expire(e->seat);
    } else if (const auto* o = std::get_if<online::RandomOutcome>(&move)) {
        player* p = manager->seat(o->seat);
        if (!p) return;
        p->awaitingOutcome = false;
        applyOutcome(*p, *o);
    }
}

// Every device marks the time-out as the relay brings it, so that every device counts the
// seat's time-outs alike (the third one keeps it out of the turn order for good). One that
// comes after the seat's choice lost the race to it: the move goes on.
void RelayedMessages::expire(int seat) {
    player* p = manager->seat(seat);
    // Also when the seat has ended its turn here already, its move having come first.
    if (!p || seat != manager->turn || manager->choiceHeard()) return;
    if (p->ready) {
        p->ready = false;
        p->minusRemainTime();
    }
    manager->findTurn(seat);
}

void RelayedMessages::applyOutcome(player& p, const online::RandomOutcome& m) {
    switch (m.kind) {
        case online::RandomOutcome::Kind::Qd:
            p.Qd();
            break;
        case online::RandomOutcome::Kind::Qm:
            p.Qm(m.steps);
            break;
        case online::RandomOutcome::Kind::Qp:
            p.Qp(m.steps);
            break;
    }
}

void RelayedMessages::aliveHeard(int seat, int tick) {
    if (manager && seat >= 0 && seat <= 3) manager->ping[static_cast<std::size_t>(seat)] = tick;
}

// ---- chat: shown by the chat panel's receivers -----------------------------------------------

void RelayedMessages::chatLine(const online::ChatLine& m) {
    if (manager) manager->chatNet(m.seat, m.text);
}
void RelayedMessages::phraseSticker(const online::PhraseSticker& m) {
    if (manager) manager->OnchatSticker_txt_net(m.seat, m.phrase);
}
void RelayedMessages::emojiSticker(const online::EmojiSticker& m) {
    if (manager) manager->OnchatSticker_emoji_net(m.seat, m.emoji);
}
void RelayedMessages::typing(const online::Typing& m) {
    if (!manager) return;
    if (m.typing)
        manager->chattypNet(m.seat);
    else
        manager->chatclrNet(m.seat);
}

// ---- the room and the match start ----------------------------------------------------------

void RelayedMessages::showPieces(int first, int last) {
    if (!manager) return;
    for (int s = first; s <= last; ++s)
        if (player* p = manager->seat(s)) p->gameObject().setActive(true);
}

void RelayedMessages::startFillingSeats() {
    if (manager) manager->startRoutine(manager->SetAiStep());
}

void RelayedMessages::seatedByRoom() {
    if (manager) manager->SetupGameOppnent();
}

void RelayedMessages::startMatch() {
    if (manager) manager->startRoutine(manager->Setready());
}

void RelayedMessages::markComputerSeats(const std::array<bool, 3>& computer) {
    if (!manager) return;
    for (int s = 1; s <= 3; ++s)
        if (computer[static_cast<std::size_t>(s - 1)])
            if (player* p = manager->seat(s)) p->AI = true;
}

// ---- the connection ------------------------------------------------------------------------

void RelayedMessages::showState(const std::string& text) {
    if (manager && manager->ServerState) manager->ServerState->text = text;
}

void RelayedMessages::showDisconnected() {
    if (manager && manager->dc) manager->dc->setActive(true);
}

void RelayedMessages::localSeatLost() {
    if (!manager) return;
    manager->lfw = true;
    manager->ready = false;
}

}  // namespace game
