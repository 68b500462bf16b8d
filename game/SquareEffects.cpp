// What a move that ends on a square does: pieces standing there are knocked back, then the
// square's kind takes effect, then the seat goes on with its second die or hands the turn on.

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
#include "menu/soundPlay.hpp"
#include "online/Server.hpp"
#include "presentation/Prize.hpp"
#include "presentation/Translate.hpp"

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
                if (p && p->lastPoint == candidate) taken = true;
        if (sq && sq->item == items::normal && !taken) return i + e;
    }
}

void player::checkItem(const wapoint& point) {
    snaked = false;
    if (!manager) return;
    Manager& m = *manager;
    engine::Random& rnd = engine().random();
    switch (point.item) {
        case items::normal:
            if (MonsterId != -1) {
                if (GameObject* mon = scene().find("monsters/monster_" + std::to_string(MonsterId)))
                    if (auto* a = mon->getComponent<engine::Animator>()) a->setTrigger("fade");
                if (skeletobj) skeletobj->setActive(false);
                MonsterId = -1;
            }
            secondDieRule();
            break;
        case items::ladder:
            soundPlay::PlaySound(m.Ladder);
            remainStep = 1;
            target = m.squareObject(point.prize);
            logEffect("ladder", {{"climb", point.prize}});
            if (Manager::Aimode && !Manager::offlinemode && id > 0 && m.turn == id) {
                const int emoji[] = {2, 4, 12};
                startRoutine(m.OnchatSticker_emoji_Ai(emoji[rnd.range(0, 2)], id));
            }
            break;
        case items::snake: {
            if (Manager::Aimode && id > 0 && m.turn == id) {
                const int emoji[] = {5, 7, 10};
                startRoutine(m.OnchatSticker_emoji_Ai(emoji[rnd.range(0, 2)], id));
            }
            soundPlay::PlaySound(m.snake_hiss);
            snaked = true;
            remainStep = 1;
            target = scene().find("snakepoints/snakepoint_" + std::to_string(point.posNumber));
            if (point.prize >= 0 && point.prize < static_cast<int>(m.snakeObj.size()))
                if (auto* snakeAnim = m.snakeObj[static_cast<std::size_t>(point.prize)])
                    snakeAnim->setTrigger("snake_" + std::to_string(point.prize));
            logEffect("snake", {{"slide", point.posNumber}});
            break;
        }
        case items::plusMinus:
            if (point.prize < 0)
                Qm(point.prize);
            else
                Qp(point.prize);
            break;
        case items::spider:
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
            break;
        case items::monster:
            soundPlay::PlaySound(m.hissy_monster);
            MonsterId = point.posNumber;
            if (GameObject* mon =
                    scene().find("monsters/monster_" + std::to_string(point.posNumber)))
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
            break;
        case items::dicePlus:
            Qd();
            break;
        case items::random: {
            const int a = rnd.range(0, 4);
            if (Manager::relayedPlay()) {
                const bool movesThisSeat =
                    Server::Myturn == m.turn || (AI && Server::hostid == Server::Myturn);
                if (!movesThisSeat || !m.server) break;
                const std::string s = std::to_string(m.turn);
                if (a == 0)
                    m.server->send("Qd#" + s);
                else if (a == 3)
                    m.server->send("Qm#" + s + "#" +
                                   std::to_string(-rnd.range(1, kRandomMostSteps)));
                else
                    m.server->send("Qp#" + s + "#" +
                                   std::to_string(rnd.range(1, kRandomMostSteps)));
                break;
            }
            if (a == 0)
                Qd();
            else if (a == 3)
                Qm(-rnd.range(1, kRandomMostSteps));
            else
                Qp(rnd.range(1, kRandomMostSteps));
            break;
        }
        case items::changePosition:
            CanSweep(id);
            break;
        case items::snow:
            throwSnow(id);
            break;
        case items::cutWay:
        case items::cutWayPoint:
            target = m.squareObject(point.posNumber);
            logEffect("shortcut", {{"towards", point.posNumber}});
            if (remainStep_1 != 0 && freez == 0) {
                playSecondDie();
            } else {
                freez = 0;
                endIceVisuals();
                m.findTurn(id);
            }
            break;
        default:
            break;  // kinds beyond the known ones have no effect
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
    const int t = manager->turn;
    if (t >= 0 && t < 4 && manager->filler[static_cast<std::size_t>(t)])
        manager->filler[static_cast<std::size_t>(t)]->setFillAmount(1);
    GameObject& fx = scene().instantiate(powerUp_, gameObject().position());
    if (auto* drift = fx.getComponent<translate>()) drift->destroy = true;
}

// ---- swap ----------------------------------------------------------------------------------

void player::CanSweep(int seatId) {
    if (!manager) return;
    std::vector<int> ahead;
    for (player* p : manager->players)
        if (p && p->id != seatId && p->lastPoint > lastPoint) ahead.push_back(p->id);
    if (!ahead.empty()) {
        const int v = ahead[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(ahead.size()) - 1))];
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
