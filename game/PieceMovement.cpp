// A seat's turn start, its walk square by square, the snake ride, the landing hand-over, the
// second die and the time-outs.

#include <string>

#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/Dice.hpp"
#include "game/GameLog.hpp"
#include "game/Manager.hpp"
#include "game/PieceMotion.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/snakepoint.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "presentation/DicePlace.hpp"
#include "profile/playerinfo.hpp"
#include "sound/soundPlay.hpp"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr int kFigures = 18;
// Figure numbers reach this code from the profile and from Server fields, so they are checked here
// before they index avatarObj.
bool validFigure(int i) {
    return i >= 0 && i < kFigures;
}
}  // namespace

void player::start() {
    if (manager) target = manager->squareObject(0);
    // Sized for all figures first, so that index i is always figure i. A figure the scene lacks
    // stays null, which users of the list must check.
    avatarObj.assign(kFigures, nullptr);
    engine::Resources& res = engine().resources();
    GameObject* piece = scene().find("/game/player_" + std::to_string(id));
    for (int i = 0; i < kFigures; ++i) {
        GameObject* fig = piece ? piece->child("avatar_" + std::to_string(i)) : nullptr;
        avatarObj[static_cast<std::size_t>(i)] = fig;
        if (!fig) continue;
        if (GameObject* img = fig->child("img"))
            if (auto* sr = img->getComponent<engine::SpriteRenderer>())
                sr->sprite = res.loadSprite("Textures/avatar/img/" + std::to_string(id) + "/" +
                                            std::to_string(i));
    }
    startRoutine(preparePlayers());
}

// Fills in names, figures and dice faces half a second after start. A local match takes seat 0
// from the profile and the others from the Ai fields; a relayed one takes every seat from Server.
engine::Routine player::preparePlayers() {
    co_await engine::seconds(0.5f);
    if (!manager) co_return;
    auto showFigure = [&](int seatIndex, int figure) {
        if (!validFigure(figure)) return;
        if (GameObject* f = avatarObj[static_cast<std::size_t>(figure)]) f->setLocalScale(1);
        auto& panel = manager->avatarUi_[static_cast<std::size_t>(seatIndex)];
        if (static_cast<std::size_t>(figure) < panel.size() &&
            panel[static_cast<std::size_t>(figure)])
            panel[static_cast<std::size_t>(figure)]->setLocalScale(1);
    };
    engine::Resources& res = engine().resources();
    auto setDiceFaces = [&](int set) {
        if (!dice) return;
        for (auto* img : dice->diceImg)
            if (img) img->sprite = res.loadSprite("Textures/dice/img/" + std::to_string(set));
    };
    const std::size_t me = static_cast<std::size_t>(id);
    if (Manager::localPlay()) {
        // Entry 0 is only a filler that keeps the index equal to the seat number; seat 0 takes the
        // other branch below.
        const std::array<int, 4> aiImg{0, Server::Aiuserimg1, Server::Aiuserimg2,
                                       Server::Aiuserimg3};
        const std::array<std::string, 4> aiName{"", Server::Aiusername1, Server::Aiusername2,
                                                Server::Aiusername3};
        if (id == 0) {
            Server::Myturn = 0;
            avatarindex = playerinfo::Avatar();
            if (username) username->text = playerinfo::username();
        } else {
            avatarindex = aiImg[me];
            if (username) username->text = aiName[me];
        }
        showFigure(id, avatarindex);
        setDiceFaces(playerinfo::Dice());
    } else {
        avatarindex = Server::userimg[me];
        if (username) username->text = Server::username[me];
        showFigure(id, avatarindex);
        // Each seat fills the waiting slots up to its own, so seat 2 writes 0, 1 and 2. Slots
        // written by several seats get the same values.
        for (int j = 0; j <= id; ++j) {
            auto& slot = manager->waitavatarUi_[static_cast<std::size_t>(j)];
            int pic = Server::userimg[static_cast<std::size_t>(j)];
            if (validFigure(pic) && static_cast<std::size_t>(pic) < slot.size() &&
                slot[static_cast<std::size_t>(pic)])
                slot[static_cast<std::size_t>(pic)]->setLocalScale(1);
            if (auto* name = manager->Waitusername[static_cast<std::size_t>(j)])
                name->text = Server::username[static_cast<std::size_t>(j)];
        }
        // The dice begin with seat 0's faces; setTurn loads the set of whichever seat is on turn.
        setDiceFaces(Server::diceimg[0]);
    }
}

// ---- turn start ----------------------------------------------------------------------------

bool player::setTurn() {
    if (!manager || !dice) return true;
    // A caught seat loses just this turn, because spiderbit is cleared here. remaintime is not
    // restored, so a seat without time-outs is passed over again at its next turn.
    if (spiderbit != 0 || remaintime < 1) {
        // Chosen before spiderbit is cleared; afterwards a caught seat would be logged as out of
        // time-outs.
        const char* reason = spiderbit != 0 ? "caught" : "out of time-outs";
        freez = 0;
        spiderbit = 0;
        if (iceShine && iceShine->isInState("iceEnd")) {
            iceShine->setTrigger("fade");
            if (state) state->gameObject().setActive(false);
        }
        // This only logs. Unlike handTurnOn it does not call findTurn, so the false result is what
        // tells the caller that no turn was opened.
        logPass(id, reason);
        return false;
    }
    if (freez == 0 && state) state->gameObject().setActive(false);
    // Undoes the 1.2 enlargement that playSecondDie may have left on a die.
    for (auto* img : dice->diceImg)
        if (img) img->gameObject().setLocalScale(1);
    if (iceShine && iceShine->isInState("iceEnd") && freez == 0) {
        iceShine->setTrigger("fade");
        if (state) state->gameObject().setActive(false);
    }
    if (web && web->isInState("web")) web->setTrigger("webend");
    if (role) role->setActive(true);
    canMove = true;
    ready = true;
    // Idle, together with manager->turn below, is what lets update() roll for a computer seat.
    dice->DiceState = DiceStates::Idle;
    const std::size_t me = static_cast<std::size_t>(id);
    manager->fillTimer(id);
    manager->turn = id;
    const bool mine = id == Server::Myturn;
    if (mine && myturn) myturn->setActive(true);
    engine::Resources& res = engine().resources();
    for (auto* img : dice->diceImg)
        if (img)
            img->sprite =
                res.loadSprite("Textures/dice/img/" + std::to_string(Server::diceimg[me]));
    if (GameObject* panel = manager->avatarUi[me])
        placeDiceBeside(dice->gameObject(), *panel, mine);
    engine::Tweens& tweens = scene().tweens();
    // All panels return to their resting size first, so the seat that was on turn before loses its
    // highlight.
    for (std::size_t s = 0; s < 4; ++s)
        if (manager->avatarUi[s]) manager->avatarUi[s]->setLocalScale(manager->initscale[s]);
    if (GameObject* panel = manager->avatarUi[me]) {
        // A resting size of 1.0 pulses to 1.1 and back for this device's own seat; another seat's
        // panel goes to 0.85 and stays at 0.8. The second tween is delayed by the length of the
        // first so that they do not overlap.
        float rest = manager->initscale[me];
        float peak = mine ? rest + 0.1f : 0.85f;
        float settle = mine ? rest : 0.8f;
        tweens.scale(*panel, {peak, peak, peak}, 0.1f).setForDisplay();
        tweens.scale(*panel, {settle, settle, settle}, 0.1f).setDelay(0.1f).setForDisplay();
    }
    ++manager->turnsPlayed;
    manager->turnBegan = engine().time().time();
    logEvent(engine(), "turn", [&] { return nlohmann::json{{"seat", id}}; });
    return true;
}

void player::handTurnOn(int from, const char* reason) {
    logPass(from, reason);
    if (manager) manager->findTurn(from);
}

void player::logPass(int from, const char* reason) {
    logEvent(engine(), "pass", [&] { return nlohmann::json{{"seat", from}, {"reason", reason}}; });
}

// ---- walking -------------------------------------------------------------------------------

float player::walkSpeed() const {
    // The order of the tests matters: walking back wins over a ride, and a ride over freezing.
    // With a `speed` of 5 a piece walks forward at 6.5, or at 3 when frozen. timeToTarget relies
    // on the same result to predict the next contact.
    if (remainStep < 0) return kBackwardSpeed;
    if (snaked || MonsterId != -1) return kRideSpeed;
    return speed * (freez != 0 ? kFrozenSpeedFactor : kForwardSpeedFactor);
}

void player::update(float dt) {
    // A knocked-back piece has to move outside its own turn, so Attacked is enough even when the
    // seat is not ready.
    if (!manager || manager->GameEnd || (!ready && !Attacked)) return;
    if ((canMove || Attacked) && remainStep != 0 && target) {
        GameObject& piece = gameObject();
        Vec3 at = piece.position();
        Vec3 goal = target->position();
        goal.z = at.z;  // walking never changes the depth the piece is drawn at
        piece.setPosition(engine::moveTowards(at, goal, walkSpeed() * dt));
    }
    // Computer seats are played only on the device whose seat is the host's, otherwise several
    // devices would roll for the same seat.
    if (AI && dice && id == manager->turn && Server::Myturn == Server::hostid) {
        if (dice->DiceState == DiceStates::Idle && spiderbit == 0)
            dice->onDiceClick(-2);
        else if (dice->DiceState == DiceStates::Choosing)
            AiDecide();
    }
}

void player::onTriggerEnter(GameObject& other) {
    startRoutine(stepSequence(&other));
}

// Handles one contact, which is one step of the walk. While steps remain it sets the next target
// and ends, and update() walks the piece to the next contact, which starts a new routine. The
// contact that uses up the last step goes on to the landing.
engine::Routine player::stepSequence(GameObject* touched) {
    if (!manager) co_return;
    if (touched->compareTag("snakepoint")) {
        if (snaked)
            if (auto* sp = touched->getComponent<snakepoint>()) {
                // Keeps update() moving during the ride, and leaves exactly one step, so that the
                // square at the end of the snake is where the move lands.
                remainStep = 1;
                if (sp->end) {
                    SetNextPointSnake(*sp);
                    // Squares are ignored while snaked is set, so it must be cleared before the
                    // piece reaches the square it is now heading for.
                    snaked = false;
                } else {
                    target = scene().find("snakepoints/snakepoint_" + std::to_string(sp->next));
                }
            }
        co_return;
    }
    if (!touched->compareTag("waypoint") || snaked) co_return;
    auto* square = touched->getComponent<wapoint>();
    // A repeated contact with the square the piece already stands on must not use up a step.
    if (!square || square->id == lastPoint) co_return;
    lastPoint = square->id;
    logEvent(engine(), "step", [&] { return nlohmann::json{{"seat", id}, {"square", lastPoint}}; });
    // Touching the end square wins at once, even with steps left over. The winner is set before
    // EndingGame, which reads it.
    if (lastPoint == manager->endpoint) {
        manager->GameEnd = true;
        manager->winnerId = id;
    }
    checkDir(lastPoint);
    if (manager->GameEnd) {
        manager->EndingGame();
        co_return;
    }
    // Remembered now, because Attacked may change during the waits below.
    const bool knockedBack = Attacked;
    const int sign = remainStep > 0 ? 1 : remainStep < 0 ? -1 : 0;
    if (sign != 0) {
        if (pieceAnimator) pieceAnimator->setTrigger("move");
        // Walking forward, the last step sounds normal even when frozen: with 3 to go, steps 3 and
        // 2 sound iced and step 1 does not.
        const bool icedStep =
            knockedBack ? (sign < 0 && freez == 1) : (sign > 0 && freez == 1 && remainStep >= 2);
        if (!(knockedBack && sign > 0)) playClip(icedStep ? manager->iced : manager->fingersnap);
        co_await engine::seconds(kStepPause);
        // Must come before the count changes, since the direction is read from remainStep. A last
        // step back at -1 would already be 0 after the subtraction and would count as forward.
        SetNextPoint(*square);
        // Counts towards zero from either side: 3 becomes 2, and -3 becomes -2.
        remainStep -= sign;
        if (remainStep != 0) co_return;
    }
    // The move ends on this square.
    if (pieceAnimator) pieceAnimator->setTrigger("stop");
    // remainStep is 0 now, so this picks the next square forward. After a walk back it turns the
    // target round for the next move.
    SetNextPoint(*square);
    if (knockedBack) {
        co_await engine::seconds(0.2f);
        if (Attacked) {
            endKnockBack();
            co_return;
        }
    } else if (Attacked) {
        // The piece was knocked back during the step pause; this too ends without the landing
        // check.
        endKnockBack();
        co_return;
    }
    checkEnemy(*square);
}

// The walk back is over. A die the seat chose during it is walked now, from the square the
// piece was pushed to, so that the move ends in a landing like any other.
void player::endKnockBack() {
    Attacked = false;
    knockedBackTo = -1;
    // Called last, so that the manager finds the seat no longer marked as Attacked.
    if (manager) manager->walkBackEnded();
}

void player::SetNextPoint(const wapoint& point) {
    // For these ids, and where no next square is found, the old target stays.
    if (!manager || (point.id >= 100 && point.id <= 999)) return;
    auto n = nextSquareNumber(point, remainStep >= 0);
    if (!n) return;
    next = *n;
    target = manager->squareObject(*n);
}

void player::SetNextPointSnake(const snakepoint& point) {
    // On a snake's end point `next` is a square number, while on its other points it is the number
    // of another snakepoint.
    if (manager) target = manager->squareObject(point.next);
}

void player::checkDir(int square) {
    auto right = facesRight(manager ? manager->board.get() : nullptr, square);
    if (!right || !validFigure(avatarindex)) return;
    GameObject* fig =
        avatarObj.empty() ? nullptr : avatarObj[static_cast<std::size_t>(avatarindex)];
    if (!fig) return;
    // Facing is the sign of the x scale, and its size is kept: -0.8 becomes 0.8 when the piece
    // must face right.
    Vec3 s = fig->localScale();
    float x = s.x < 0 ? -s.x : s.x;
    fig->setLocalScale({*right ? x : -x, s.y, 1});
}

// ---- second die and time-outs --------------------------------------------------------------

void player::NextDice() {
    // Without a second die the turn passes on. A frozen seat forfeits its second die, and the
    // freeze ends here.
    if (remainStep_1 == 0 || freez != 0) {
        freez = 0;
        remainStep_1 = 0;
        endIceVisuals();
        if (manager) manager->findTurn(id);
        return;
    }
    playSecondDie();
}

// Moving the count into remainStep sets the piece walking again in update(). Zeroing remainStep_1
// makes the next NextDice pass the turn on.
void player::playSecondDie() {
    remainStep = remainStep_1;
    remainStep_1 = 0;
    if (!dice) return;
    auto scaleOf = [&](int die, float s) {
        // Selecteddice may hold something other than 0 or 1; such a value is skipped.
        if ((die == 0 || die == 1) && dice->diceImg[static_cast<std::size_t>(die)])
            dice->diceImg[static_cast<std::size_t>(die)]->gameObject().setLocalScale(s);
    };
    scaleOf(Selecteddice[0], 1.0f);
    scaleOf(Selecteddice[1], 1.2f);
}

engine::Routine player::NextTurnDelay(float wt) {
    co_await engine::seconds(wt);
    if (manager) manager->findTurn(id);
}

void player::minusRemainTime() {
    --remaintime;
    // Going from 3 to 2 hides image 2, and going from 1 to 0 hides image 0. At 0 the seat also
    // gets its status picture, and setTurn passes it over from then on.
    if (remaintime >= 0 && remaintime < 3 && reamintimeImg[static_cast<std::size_t>(remaintime)])
        reamintimeImg[static_cast<std::size_t>(remaintime)]->gameObject().setActive(false);
    logEvent(engine(), "timeout", [&] {
        return nlohmann::json{{"seat", id}, {"left", remaintime}};
    });
    if (remaintime <= 0 && state) {
        state->sprite = engine().resources().loadSprite("Textures/ui/dc");
        state->gameObject().setActive(true);
    }
}

void player::endIceVisuals() {
    if (iceShine && iceShine->isInState("iceEnd")) {
        iceShine->setTrigger("fade");
        if (state) state->gameObject().setActive(false);
    }
}

void player::playClip(const engine::AudioClip& clip) {
    soundPlay::PlaySound(clip);
}

}  // namespace game
