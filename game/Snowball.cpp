// The snow square: the choice of the seat to freeze, the snowball's flight and its hit.

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/GameLog.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "game/snow.hpp"
#include "sound/soundPlay.hpp"

namespace game {

namespace {
// The nearest seat ahead that can still be frozen; failing that, the furthest along of the
// others beyond square 1. -1 when neither exists.
int snowTarget(const Manager& m, int thrower) {
    const player* self = m.seat(thrower);
    if (!self) return -1;
    // Distances are differences of square numbers. With the thrower on 20 and free seats on 26 and
    // 31, they are 6 and 11, so the seat on 26 is chosen. On a tie the seat met first in players
    // stays.
    const int L = self->lastPoint;
    int best = -1, bestDistance = 0;
    bool anyCandidate = false;
    for (const player* p : m.players) {
        if (!p || p->id == thrower || p->freez != 0 || p->spiderbit != 0 || p->lastPoint <= L)
            continue;
        // A seat whose ice or spider picture is still showing is passed over too, even if both
        // flags are back to 0.
        if (p->state && p->state->gameObject().activeSelf()) continue;
        anyCandidate = true;
        const int d = p->lastPoint - L;
        if (d < 1000 && (best < 0 || d < bestDistance)) {
            best = p->id;
            bestDistance = d;
        }
    }
    // A seat 1000 or more ahead counts as a candidate but is never chosen. If there is no nearer
    // one the result is -1, and the fallback below is not tried.
    if (anyCandidate) return best;
    int furthest = -1, furthestAt = 1;
    for (const player* p : m.players) {
        // This pass ignores freezing and spider bites, and accepts seats behind the thrower. With
        // the thrower on 40 and the others on 1, 12 and 30, it gives the seat on 30.
        if (!p || p->id == thrower || p->lastPoint <= furthestAt) continue;
        furthest = p->id;
        furthestAt = p->lastPoint;
    }
    return furthest;
}
}  // namespace

void player::throwSnow(int seatId) {
    if (!manager) return;
    const int targetSeat = snowTarget(*manager, seatId);
    player* hit = manager->seat(targetSeat);
    // With no seat to aim at, no snowball flies and the turn goes on as after a hit; a seat
    // never freezes itself.
    if (!hit || hit == this) {
        logEffect("snowball", {{"at", nullptr}});
        NextDice();
        return;
    }
    soundPlay::PlaySound(manager->hitOrthrow);
    // Set at the throw, not only at the hit, so another target search during the flight already
    // skips this seat.
    hit->freez = 1;
    logEffect("snowball", {{"at", targetSeat}});
    // NextDice is not called on this path: the turn waits until the ball's trigger calls it on the
    // thrower.
    engine::GameObject& ball = scene().instantiate(snow_, gameObject().position());
    if (auto* s = ball.getComponent<snow>()) s->setTarget(targetSeat, seatId);
}

void snow::setTarget(int id, int shooterSeat) {
    targetId = id;
    shooterId = shooterSeat;
    target = scene().find("game/player_" + std::to_string(id));
    if (!target) return;
    setTarget_ = true;
    engine::Vec3 p = target->position();
    gameObject().setRotation(0, std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float>);
}

void snow::update(float dt) {
    if (!setTarget_ || !target || hit_) return;
    engine::Vec3 at = gameObject().position();
    // The target's position is read again each frame, so the ball follows a piece that moves
    // during the flight.
    gameObject().setPosition(engine::moveTowards(at, target->position(), kSpeed * dt));
}

void snow::onTriggerEnter(engine::GameObject& other) {
    // The ball passes through pieces other than its target, and hit_ keeps a second contact from
    // moving the turn on twice.
    if (hit_ || !other.compareTag("player")) return;
    auto* hitSeat = other.getComponent<player>();
    if (!hitSeat || hitSeat->id != targetId) return;
    hit_ = true;
    hitSeat->freez = 1;
    engine::Engine& eng = engine();
    if (hitSeat->state) {
        hitSeat->state->sprite = eng.resources().loadSprite("Textures/ui/ice");
        hitSeat->state->gameObject().setActive(true);
    }
    if (hitSeat->iceShine) hitSeat->iceShine->setTrigger("ice");
    logEvent(eng, "freeze", [&] { return nlohmann::json{{"seat", targetId}, {"by", shooterId}}; });
    shooter = scene().find("game/player_" + std::to_string(shooterId));
    if (shooter)
        if (auto* thrower = shooter->getComponent<player>()) thrower->NextDice();
    soundPlay::PlaySound(ice_crack);
    // Against the computer, a frozen seat other than 0 answers with one of three emojis.
    if (Manager::Aimode && targetId != 0)
        if (Manager* m = Manager::getinstance) {
            const int emoji[] = {7, 10, 13};
            m->startRoutine(m->OnchatSticker_emoji_Ai(emoji[eng.random().range(0, 2)], targetId));
        }
    scene().destroy(gameObject());
}

}  // namespace game
