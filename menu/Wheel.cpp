// The daily prize wheel: a free spin once every 24 hours, a paid one at any time; the wheel
// slows on a timer and stops where a prize sector meets the pin (CircleChanceDot).

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Manager.hpp"
#include "menu/CircleChanceDot.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuLog.hpp"
#include "menu/WheelTime.hpp"
#include "menu/coin.hpp"
#include "profile/backend/BackendForms.hpp"
#include "profile/backend/BackendRoutines.hpp"
#include "profile/playerinfo.hpp"
#include "sound/soundPlay.hpp"

namespace game {

namespace {
constexpr float kDegreesPerSpeed = 100;  // a speed factor of 1 turns 100 degrees a second
constexpr int kFlyingCoins = 20;
constexpr int kCoinScatter = 80;  // coins start up to this far from the spray point
// The names the three wheel dialogs go by in the event log.
constexpr std::array<std::string_view, 3> kDialogNames{"wheelPrize", "wheelOffer", "wheelNoCoins"};

void show(engine::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

engine::GameObject* at(const std::vector<engine::GameObject*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}
}  // namespace

void MainMenu::registerWheelCalls() {
    registerCall("touchcircle", [this] { touchcircle(); });
    registerCall("runcircle", [this] { runcircle(); });
    for (int id = 0; id < static_cast<int>(kDialogNames.size()); ++id)
        registerCall("showChanceDialog_" + std::to_string(id),
                     [this, id] { showChanceDialog(id); });
    registerCall("DailyCircle", [this] { DailyCircle(); });
    registerCall("subcircleCount", [this] { subcircleCount(); });
}

void MainMenu::startWheel() {
    canTouchCircle = false;
    circleRun = false;
    showSpinButton(false);
    if (btnCircleAnimator) btnCircleAnimator->setTrigger("off");
    invokeRepeating("DailyCircle", 0.1f, 1);
}

void MainMenu::showSpinButton(bool free) {
    show(at(Chance_freeOrwithMoney, 0), free);
    show(at(Chance_freeOrwithMoney, 1), !free);
}

void MainMenu::touchcircle() {
    if (canTouchCircle) {
        playerinfo::setDailyCircleTime(
            wheeltime::localTimeIn(engine().clock(), wheeltime::kFreeSpinEvery));
        startSpin();
    } else if (!circleRun) {
        engine::GameObject* prize = at(Chancedialog, 0);
        if (prize && prize->activeSelf()) {
            prize->setActive(false);
            menulog::dialog(engine(), kDialogNames[0], false);
        }
        show(at(Chancedialog, 1), true);
        menulog::dialog(engine(), kDialogNames[1], true);
    }
}

void MainMenu::runcircle() {
    // A press while the wheel turns would take a second price for the one prize this spin
    // pays (and start another slowing timer).
    if (circleRun) return;
    if (playerinfo::coin() < kSpinPrice) {
        showChanceDialog(2);
        return;
    }
    playerinfo::setCoin(playerinfo::coin() - kSpinPrice);
    UpdateMenu();
    startSpin();
}

void MainMenu::startSpin() {
    // Every spin starts a slowing timer of its own; see subcircleCount for why one may linger.
    invokeRepeating("subcircleCount", 0, engine().random().rangeFloat(0.2f, 0.3f));
    circleCount = static_cast<float>(engine().random().range(4, 6));
    StopCircle = false;
    canTouchCircle = false;
    circleRun = true;
    soundPlay::PlaySound(Spin);
}

void MainMenu::showChanceDialog(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= kDialogNames.size()) return;
    for (std::size_t i = 0; i < kDialogNames.size(); ++i) {
        engine::GameObject* d = at(Chancedialog, i);
        if (d && d->activeSelf() && i != static_cast<std::size_t>(id)) {
            d->setActive(false);
            menulog::dialog(engine(), kDialogNames[i], false);
        }
    }
    show(at(Chancedialog, static_cast<std::size_t>(id)), true);
    const bool hasText = id == 0 && Chancedialogprize;
    menulog::dialog(engine(), kDialogNames[static_cast<std::size_t>(id)], true,
                    hasText ? std::string_view(Chancedialogprize->text) : std::string_view{});
}

void MainMenu::DailyCircle() {
    const std::int64_t span =
        wheeltime::secondsUntil(engine().clock(), playerinfo::DailyCircleTime());
    if (remainCircleTime) remainCircleTime->text = wheeltime::countdownText(span);
    if (span > 0) {
        if (!circleRun) showSpinButton(false);
        // The free spin was taken: the button stops beckoning until the next one is due.
        if (btnCircleAnimator && btnCircleAnimator->isInState("btnChance"))
            btnCircleAnimator->setTrigger("off");
        return;
    }
    canTouchCircle = true;
    show(remainCircleTimeGroup, false);
    showSpinButton(true);
    if (btnCircleAnimator && !btnCircleAnimator->isInState("btnChance"))
        btnCircleAnimator->setTrigger("on");
}

void MainMenu::subcircleCount() {
    // A wheel that stopped before this timer saw it slow below the threshold leaves the timer
    // running idle; the next spin starts one more, and both slow it until one of them finds it
    // slow enough and cancels them together.
    if (StopCircle) return;
    if (static_cast<double>(circleCount) >= CircleChanceDot::kStopBelow)
        circleCount -= engine().random().rangeFloat(0.1f, 0.2f);
    else
        cancelInvoke("subcircleCount");
}

void MainMenu::turnWheel(float dt) {
    if (canTouchCircle || StopCircle || !circleRun || !circle) return;
    engine::GameObject& wheel = circle->gameObject();
    // Clockwise on the screen: the angle about the axis out of the screen goes down.
    const float turned = wheel.rotationZ() - dt * kDegreesPerSpeed * circleCount;
    wheel.setRotation(wheel.rotationY(), std::fmod(turned, 360.0f));
}

void MainMenu::wheelStopped(int prize) {
    StopCircle = true;
    if (Chancedialogprize) Chancedialogprize->text = "you win " + std::to_string(prize) + " coin";
    showChanceDialog(0);
    playerinfo::setDailyCircleTime(
        wheeltime::localTimeIn(engine().clock(), wheeltime::kFreeSpinEvery));
    playerinfo::setCoin(playerinfo::coin() + prize);
    circleRun = false;
    show(remainCircleTimeGroup, true);
    soundPlay::StopAll();
    UpdateMenu();
    // The wheel's own counter goes back to the balance before the prize: the flying coins
    // count it up when they arrive.
    if (txtChanceCoin) txtChanceCoin->text = std::to_string(playerinfo::coin() - prize);
    menulog::wheel(engine(), prize);
    // The backend's copy follows; what it answers changes nothing here.
    if (!Manager::backendHost.empty())
        backend::sendAndForget(engine().http(), Manager::backendHost, backend::setCoinForm());
    // The balance holds the prize already; the coins fly from the wheel to its counter, which
    // counts the display up.
    if (circle) {
        const engine::Vec3 from = circle->gameObject().position();
        startRoutine(coinFlow({from.x, from.y}, prize));
    }
}

engine::Routine MainMenu::coinFlow(engine::Vec2 pos, int price) {
    co_await engine::seconds(0.5f);
    soundPlay::PlaySound(coinup);
    parent = scene().find("/Canvas");
    if (!parent || !makeCoin) co_return;
    engine::Random& random = engine().sceneryRandom();
    auto scatter = [&] {
        return engine::Vec2{pos.x + random.rangeHalfOpen(-kCoinScatter, kCoinScatter),
                            pos.y + random.rangeHalfOpen(-kCoinScatter, kCoinScatter)};
    };
    for (int i = 0; i < kFlyingCoins; ++i) {
        const engine::Vec2 made = scatter();
        engine::GameObject& c =
            scene().instantiate({"coin", makeCoin}, {made.x, made.y, 0}, parent);
        if (auto* rt = c.getComponent<engine::RectTransform>()) rt->setAnchoredPosition(scatter());
        if (auto* flying = c.getComponent<coin>()) {
            flying->id = i;
            flying->money = price;
        }
        co_await engine::seconds(3 * engine().time().deltaTime());
    }
}

}  // namespace game
