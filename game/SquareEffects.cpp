// What a move that ends on a square does: pieces standing there are knocked back, then the
// square's kind takes effect, then the seat goes on with its second die or hands the turn on.

#include <algorithm>
#include <string>

#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "game/Dice.hpp"
#include "game/GameLog.hpp"
#include "game/Manager.hpp"
#include "game/PieceMotion.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "online/protocol/Messages.hpp"
#include "presentation/Prize.hpp"
#include "presentation/Translate.hpp"
#include "sound/soundPlay.hpp"

namespace game {

using engine::GameObject;
using engine::Vec3;

void player::logEffect(const char* kind, nlohmann::json what) {
    logEvent(engine(), "effect", [&] {
        nlohmann::json e{{"seat", id}, {"kind", kind}};
        for (auto& [k, v] : what.items()) e[k] = v;
        return e;
    });
}

void player::checkEnemy(const wapoint& point) {
    startRoutine(landing(&point));
}

engine::Routine player::landing(const wapoint* point) {
    const int kind = static_cast<int>(point->item);
    if (manager && kind >= 0 && kind < static_cast<int>(manager->kindHits.size()))
        ++manager->kindHits[static_cast<std::size_t>(kind)];
    logEvent(engine(), "land", [&] {
        return nlohmann::json{
            {"seat", id}, {"square", point->id}, {"kind", static_cast<int>(point->item)}};
    });
    co_await engine::seconds(0.01f);
    if (!manager) co_return;
    for (player* other : manager->players) {
        if (!other || other == this || other->lastPoint != lastPoint || lastPoint == 0) continue;
        co_await knockBack(*other);
    }
    co_await engine::seconds(0.2f);
    checkItem(*point);
}

engine::Routine player::knockBack(player& other) {
    const BranchInfo branch = branchInfo(manager->board.get(), other.lastPoint);
    other.target = manager->squareObject(branch.predecessor);
    const int k = checkEmptypos(other.lastPoint);
    // Counted from here on as standing where it will stop, so that a piece pushed back after it
    // (from this square or any other) does not stop on the same square while it is still on
    // its way.
    other.knockedBackTo = branch.base - (k - branch.stepsFromBase);
    logEvent(engine(), "knock", [&] {
        return nlohmann::json{
            {"seat", other.id}, {"by", id}, {"from", other.lastPoint}, {"steps", k}};
    });
    GameObject& piece = gameObject();
    if (collider) collider->setEnabled(false);
    Vec3 at = piece.localPosition();
    piece.setLocalPosition({at.x, at.y, -1});
    engine::Tweens& tweens = scene().tweens();
    const float y = piece.position().y;
    tweens.moveY(piece, y + 0.5f, 0.2f);
    player* pushed = &other;
    tweens.moveY(piece, y, 0.2f).setDelay(0.3f).setOnComplete([this, pushed, k] {
        if (manager && manager->evil) {
            manager->evil->setActive(false);
            manager->evil->setActive(true);
        }
        pushed->canMove = true;
        pushed->remainStep = pushed->remainStep_0 = -k;
        pushed->Attacked = true;
        if (collider) collider->setEnabled(true);
    });
    co_await engine::seconds(1.5f);
    tweens.cancel(piece);
    at = piece.localPosition();
    piece.setLocalPosition({at.x, at.y, 0});
}

int player::checkEmptypos(int square) {
    const BranchInfo branch = branchInfo(manager ? manager->board.get() : nullptr, square);
    const int b = branch.base, e = branch.stepsFromBase;
    for (int i = kKnockBackSteps - e;; ++i) {
        if (i >= b || b - i < 0) return b + e;  // nothing free behind: back to the start square
        const int candidate = b - i;
        wapoint* sq = manager ? manager->square(candidate) : nullptr;
        bool taken = false;
        if (manager)
            for (player* p : manager->players)
                if (p && p->restingSquare() == candidate) taken = true;
        if (sq && sq->item == items::normal && !taken) return i + e;
    }
}

void player::checkItem(const wapoint& point) {
    snaked = false;
    if (!manager) return;
    switch (point.item) {
        case items::normal:
            landOnNormal();
            break;
        case items::ladder:
            climbLadder(point);
            break;
        case items::snake:
            slideDownSnake(point);
            break;
        case items::plusMinus:
            takeExtraSteps(point);
            break;
        case items::spider:
            getCaughtBySpider(point);
            break;
        case items::monster:
            getDrivenBackByMonster(point);
            break;
        case items::dicePlus:
            Qd();
            break;
        case items::random:
            drawRandomOutcome();
            break;
        case items::changePosition:
            CanSweep(id);
            break;
        case items::snow:
            throwSnow(id);
            break;
        case items::cutWay:
        case items::cutWayPoint:
            takeShortcut(point);
            break;
        default:
            // A kind beyond the known ones has no effect, and the move goes on as after a
            // normal square, so the turn never sticks on it.
            secondDieRule();
            break;
    }
}

void player::landOnNormal() {
    if (MonsterId != -1) {
        if (GameObject* mon = scene().find("monsters/monster_" + std::to_string(MonsterId)))
            if (auto* a = mon->getComponent<engine::Animator>()) a->setTrigger("fade");
        if (skeletobj) skeletobj->setActive(false);
        MonsterId = -1;
    }
    secondDieRule();
}

void player::climbLadder(const wapoint& point) {
    Manager& m = *manager;
    soundPlay::PlaySound(m.Ladder);
    remainStep = 1;
    target = m.squareObject(point.prize);
    logEffect("ladder", {{"climb", point.prize}});
    if (Manager::Aimode && !Manager::offlinemode && id > 0 && m.turn == id) {
        const int emoji[] = {2, 4, 12};
        startRoutine(m.OnchatSticker_emoji_Ai(emoji[engine().random().range(0, 2)], id));
    }
}

void player::slideDownSnake(const wapoint& point) {
    Manager& m = *manager;
    if (Manager::Aimode && id > 0 && m.turn == id) {
        const int emoji[] = {5, 7, 10};
        startRoutine(m.OnchatSticker_emoji_Ai(emoji[engine().random().range(0, 2)], id));
    }
    soundPlay::PlaySound(m.snake_hiss);
    snaked = true;
    remainStep = 1;
    target = scene().find("snakepoints/snakepoint_" + std::to_string(point.posNumber));
    if (point.prize >= 0 && point.prize < static_cast<int>(m.snakeObj.size()))
        if (auto* snakeAnim = m.snakeObj[static_cast<std::size_t>(point.prize)])
            snakeAnim->setTrigger("snake_" + std::to_string(point.prize));
    logEffect("snake", {{"slide", point.posNumber}});
}

void player::takeExtraSteps(const wapoint& point) {
    if (point.prize < 0)
        Qm(point.prize);
    else
        Qp(point.prize);
}

void player::getCaughtBySpider(const wapoint& point) {
    Manager& m = *manager;
    spiderbit = 1;
    if (state) {
        state->sprite = engine().resources().loadSprite("Textures/ui/spider");
        state->gameObject().setActive(true);
    }
    remainStep = 0;
    remainStep_1 = 0;
    soundPlay::PlaySound(m.spider_bite);
    if (GameObject* sp = scene().find("spiders/spider_" + std::to_string(point.prize)))
        if (auto* a = sp->getComponent<engine::Animator>()) a->setTrigger("attack");
    if (web) web->setTrigger("web");
    logEffect("spider", {{"caught", true}});
    m.findTurn(id);
}

void player::getDrivenBackByMonster(const wapoint& point) {
    Manager& m = *manager;
    soundPlay::PlaySound(m.hissy_monster);
    MonsterId = point.posNumber;
    if (GameObject* mon = scene().find("monsters/monster_" + std::to_string(point.posNumber)))
        if (auto* a = mon->getComponent<engine::Animator>()) a->setTrigger("attack");
    if (skeletobj) skeletobj->setActive(true);
    // The push starts towards the square behind, along the path (a branch square's
    // predecessor is not its number minus one).
    target = m.squareObject(branchInfo(m.board.get(), point.id).predecessor);
    remainStep_1 = 0;
    freez = 0;
    remainStep = point.prize;
    endIceVisuals();
    logEffect("monster", {{"pushed", point.prize}});
}

// Offline the draw is applied here; online only the device that moves the seat draws, and
// every device applies the outcome when the server relays it back. A scenario's outcome
// stands in for both draws, the outcome and its amount.
void player::drawRandomOutcome() {
    Manager& m = *manager;
    engine::Random& rnd = engine().random();
    const auto scripted = ScriptedDraws::take(m.draws.random);
    const int a = scripted ? 0 : rnd.range(0, 4);
    const bool relayed = Manager::relayedPlay();
    awaitingOutcome = relayed;
    if (relayed &&
        (!m.server || !(Server::Myturn == m.turn || (AI && Server::hostid == Server::Myturn))))
        return;
    RandomOutcome o{a == 0, 0};
    if (scripted)
        o = *scripted;
    else if (a == 3)
        o.steps = -rnd.range(1, kRandomMostSteps);
    else if (a != 0)
        o.steps = rnd.range(1, kRandomMostSteps);
    if (relayed) {
        using Kind = online::RandomOutcome::Kind;
        const Kind kind = o.extraThrow ? Kind::Qd : o.steps < 0 ? Kind::Qm : Kind::Qp;
        m.server->send(
            online::encode(online::RandomOutcome{kind, m.turn, o.extraThrow ? 0 : o.steps}));
        return;
    }
    if (o.extraThrow)
        Qd();
    else if (o.steps < 0)
        Qm(o.steps);
    else
        Qp(o.steps);
}

// A shortcut plays the second die without the end-square test: the next step leaves the main
// path, so the die cannot overshoot.
void player::takeShortcut(const wapoint& point) {
    target = manager->squareObject(point.posNumber);
    logEffect("shortcut", {{"towards", point.posNumber}});
    if (remainStep_1 != 0 && freez == 0) {
        playSecondDie();
    } else {
        freez = 0;
        endIceVisuals();
        manager->findTurn(id);
    }
}

void player::secondDieRule() {
    if (!manager) return;
    if (remainStep_1 == 0) {
        manager->findTurn(id);
    } else if (lastPoint < 1000 && lastPoint + remainStep_1 > manager->endpoint) {
        freez = 0;
        endIceVisuals();
        handTurnOn(manager->turn, "second die too high");
    } else if (freez == 1) {
        freez = 0;
        remainStep_1 = 0;
        endIceVisuals();
        handTurnOn(id, "frozen");
    } else {
        playSecondDie();
    }
}

void player::Qp(int num) {
    if (!manager) return;
    soundPlay::PlaySound(manager->Coin);
    GameObject& popup = scene().instantiate(prize_, gameObject().position());
    if (auto* p = popup.getComponent<prize>()) p->Set(0, num);
    remainStep = num;
    logEffect("steps", {{"extra", num}});
}

void player::Qm(int num) {
    if (!manager) return;
    soundPlay::PlaySound(manager->wrong);
    GameObject& popup = scene().instantiate(prize_, gameObject().position());
    if (auto* p = popup.getComponent<prize>()) p->Set(1, -num);
    remainStep = num;
    // Back along the path: on a side branch the square behind is not the number minus one.
    target = manager->squareObject(branchInfo(manager->board.get(), lastPoint).predecessor);
    logEffect("steps", {{"extra", num}});
}

void player::Qd() {
    if (!manager || !dice) return;
    soundPlay::PlaySound(manager->ding);
    dice->DiceState = DiceStates::Idle;
    logEffect("extra throw", {{"throw", true}});
    dice->onDiceClick(-1);
    manager->fillTimer(manager->turn);
    GameObject& fx = scene().instantiate(powerUp_, gameObject().position());
    if (auto* drift = fx.getComponent<translate>()) drift->destroy = true;
}

// ---- swap ----------------------------------------------------------------------------------

// In relayed play no message says which piece ahead is swapped, so every device must pick the
// same one by itself: it is picked by what every device holds alike, the number of turns begun
// and the values of the throw that led here. A draw would differ from device to device, each
// drawing from its own random source. Local play draws.
int player::swapPick(int candidates) {
    if (!Manager::relayedPlay()) return engine().random().range(0, candidates - 1);
    const int shared = manager->turnsPlayed + (dice ? dice->dice_0_num + dice->dice_1_num : 0);
    return (shared % candidates + candidates) % candidates;
}

void player::CanSweep(int seatId) {
    if (!manager) return;
    std::vector<int> ahead;
    for (player* p : manager->players)
        if (p && p->id != seatId && p->lastPoint > lastPoint) ahead.push_back(p->id);
    if (!ahead.empty()) {
        // A scenario's partner stands in for the draw when it is one of the pieces ahead.
        const auto scripted = ScriptedDraws::take(manager->draws.swapPartner);
        const bool scriptedAhead =
            scripted && std::find(ahead.begin(), ahead.end(), *scripted) != ahead.end();
        const int v =
            scriptedAhead
                ? *scripted
                : ahead[static_cast<std::size_t>(swapPick(static_cast<int>(ahead.size())))];
        if (!portalpos(v)) {
            logEffect("swap", {{"with", v}});
            startRoutine(Portal_(seatId, v));
            soundPlay::PlaySound(manager->teleport);
            IsntansePortal();
            if (player* other = manager->seat(v)) other->IsntansePortal();
            return;
        }
    }
    logEffect("swap", {{"with", nullptr}});
    if (remainStep_1 == 0)
        manager->findTurn(seatId);
    else
        playSecondDie();
}

bool player::portalpos(int seatId) {
    player* p = manager ? manager->seat(seatId) : nullptr;
    return p && isUnswappableSquare(manager->board.get(), p->lastPoint);
}

engine::Routine player::Portal_(int a, int b) {
    co_await engine::seconds(0.3f);
    player* pa = manager ? manager->seat(a) : nullptr;
    player* pb = manager ? manager->seat(b) : nullptr;
    if (!pa || !pb) co_return;
    const int LA = pa->lastPoint, LB = pb->lastPoint;
    if (this == pa) {
        pb->lastPoint = LA;
        if (wapoint* sq = manager->square(LA)) pb->SetNextPoint(*sq);
    } else if (this == pb) {
        pa->lastPoint = LB;
        if (wapoint* sq = manager->square(LB)) pa->SetNextPoint(*sq);
    }
    GameObject* squareA = manager->squareObject(LA);
    GameObject* squareB = manager->squareObject(LB);
    if (squareB) pa->gameObject().setPosition(squareB->position());
    if (squareA) pb->gameObject().setPosition(squareA->position());
    // The partner is already where it lands; this seat's arrival is logged as its step.
    if (player* partner = this == pa ? pb : this == pb ? pa : nullptr)
        logEvent(engine(), "swapped", [&] {
            return nlohmann::json{
                {"seat", partner->id}, {"square", partner->lastPoint}, {"by", id}};
        });
}

void player::IsntansePortal() {
    scene().instantiate(portal, gameObject().position());
}

void player::findEffect(int effectId) {
    if (!effect) return;
    switch (effectId) {
        case 8:
        case 14:
        case 15:
        case 16:
        case 17:
            effect->setTrigger("player_extra_" + std::to_string(effectId));
            break;
        default:
            effect->gameObject().setActive(false);
    }
}

}  // namespace game
