#include "menu/coin.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Text.hpp"
#include "profile/playerinfo.hpp"

namespace game {

namespace {
// The counter's number; a label that holds no number counts from 0.
int shownNumber(const engine::Text& label) {
    int value = 0;
    const std::string& t = label.text;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc{} && end == t.data() + t.size() ? value : 0;
}

float distance2d(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

bool coin::findTarget() {
    engine::Scene& s = scene();
    target = s.find("Textcoin/Image");
    engine::GameObject* counter = target ? s.find("Textcoin") : s.find("name_coin/coin");
    if (!target) target = counter;
    cointext = counter ? counter->getComponent<engine::Text>() : nullptr;
    // A coin with nowhere to fly (a scene without a coin counter) would hang about for good.
    if (!target || !cointext) return false;
    targetId_ = target->id();
    counterId_ = counter->id();
    return true;
}

bool coin::targetStillThere() {
    target = scene().byId(targetId_);
    engine::GameObject* counter = scene().byId(counterId_);
    cointext = counter ? counter->getComponent<engine::Text>() : nullptr;
    return target && cointext;
}

void coin::vanish() {
    target = nullptr;
    scene().destroy(gameObject());
}

void coin::start() {
    if (!findTarget()) {
        vanish();
        return;
    }
    parent = scene().find("/Canvas");
    if (parent && gameObject().parent() != parent) gameObject().setParent(parent, true);
    aimSideways();
}

void coin::aimSideways() {
    // Off to one side by at least the height still to climb, so the path bends in.
    const engine::Vec3 at = gameObject().position();
    const engine::Vec3 to = target->position();
    const float h = std::fabs(to.y - at.y);
    engine::Random& random = engine().sceneryRandom();
    const bool right = random.range(0, 1) == 0;
    const float r = right ? random.rangeFloat(h, h + 250) : random.rangeFloat(-250 - h, -h);
    dest = {to.x + r, to.y, 0};
}

void coin::update(float dt) {
    if (!target) return;
    if (!targetStillThere()) {
        vanish();
        return;
    }
    fly(dt);
    if (distance2d(gameObject().position(), target->position()) >= kArrived) return;
    if (id >= 1) {
        vanish();
    } else if (!startAdd) {
        startAdd = true;
        startRoutine(counterUp());
    }
}

void coin::fly(float dt) {
    const engine::Vec3 to = target->position();
    dest.x += (to.x - dest.x) * kDrawIn;
    dest.y += (to.y - dest.y) * kDrawIn;
    const engine::Vec3 at = gameObject().position();
    const float gap = distance2d(at, dest);
    const float step = std::min(gap, kSpeed * dt);
    if (gap <= 0) return;
    const float k = step / gap;
    gameObject().setPosition({at.x + (dest.x - at.x) * k, at.y + (dest.y - at.y) * k, at.z});
}

double coin::nextEventIn() const {
    return target ? 0 : std::numeric_limits<double>::infinity();
}

engine::Routine coin::counterUp() {
    // At least one a frame: a reward under fifty would otherwise add nothing and never end.
    const int step = std::max(1, money / kCountSteps);
    int shown = shownNumber(*cointext);
    while (targetStillThere() && shownNumber(*cointext) < playerinfo::coin()) {
        shown += step;
        cointext->text = std::to_string(shown);
        co_await engine::nextFrame();
    }
    // The last step may pass the balance: the counter ends on it exactly.
    if (cointext && playerinfo::coin() < shownNumber(*cointext))
        cointext->text = std::to_string(playerinfo::coin());
    vanish();
}

}  // namespace game
