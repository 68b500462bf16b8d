// The wheel panel: the prize wheel with its eight sectors under a fixed pin, the wheel's own
// button in its hub, the free and the paid spin buttons, the countdown to the next free spin,
// the panel's coin counter that flying coins head for, and the three wheel dialogs.

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "menu/CircleChanceDot.hpp"
#include "menu/MenuLog.hpp"
#include "menu/RewardedScene.hpp"
#include "menu/coin.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

using engine::GameObject;
using engine::Vec2;

namespace {
const std::string kArt = "Textures/menu/wheel/";

// Clockwise from the top, as the wheel's picture numbers them.
constexpr std::array<int, 8> kPrizes{50, 300, 100, 1000, 100, 200, 150, 500};
constexpr Vec2 kWheelAt{0, 110};
constexpr float kWheelSize = 560;
constexpr float kSectorRim = 228;  // panel units from the hub to a sector's contact point
constexpr float kContactRadius = 12;
constexpr Vec2 kPinAt{0, kWheelAt.y + 270};
constexpr Vec2 kPinSize{64, 88};
constexpr Vec2 kDialogAt{0, 90};
constexpr Vec2 kDialogSize{560, 360};

std::shared_ptr<const engine::AnimatorController> wheelButtonController() {
    // "btnChance" beckons while the free spin is due; "idle" otherwise.
    static const auto controller = std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController{"idle",
                                   {{"idle", 1, "", true}, {"btnChance", 1.2f, "", true}},
                                   {{"*", "on", "btnChance"}, {"*", "off", "idle"}},
                                   {}});
    return controller;
}

// The eight sectors' contact points turn with the wheel; the pin's stays at the top.
void addSectors(engine::Scene& scene, game::MainMenu& m, GameObject& wheel) {
    constexpr float kDegPerRad = 57.2957795f;
    for (std::size_t i = 0; i < kPrizes.size(); ++i) {
        const float a = (22.5f + 45.0f * static_cast<float>(i)) / kDegPerRad;
        GameObject& dot = scene.create("sector_" + std::to_string(i), &wheel);
        dot.setLocalPosition({kSectorRim * std::sin(a), kSectorRim * std::cos(a), 0});
        auto& sector = dot.addComponent<game::CircleChanceDot>();
        sector.mainmenu = &m;
        sector.prize = kPrizes[i];
        dot.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, kContactRadius);
    }
}

void addWheel(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& wheel = element(scene, "circle", &panel, kWheelAt, {kWheelSize, kWheelSize});
    picture(wheel, kArt + "wheel");
    m.circle = wheel.getComponent<engine::RectTransform>();
    addSectors(scene, m, wheel);
    GameObject& pin = element(scene, "pin", &panel, kPinAt, kPinSize);
    picture(pin, kArt + "pin");
    // The pin's point, where it meets the sectors passing under it.
    const Vec2 tip{0, kWheelAt.y + kSectorRim - kPinAt.y};
    pin.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, kContactRadius, tip);
    GameObject& hub =
        button(scene, "btnwheel", &panel, kWheelAt, {150, 150}, m, "touchcircle", kArt + "hub");
    auto& animator = hub.addComponent<engine::Animator>();
    animator.setController(wheelButtonController());
    m.btnCircleAnimator = &animator;
}

void addSpinButtons(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    const Vec2 at{0, -255}, size{320, 110};
    m.Chance_freeOrwithMoney = {
        &button(scene, "btnfreespin", &panel, at, size, m, "touchcircle", kArt + "free"),
        &button(scene, "btnpaidspin", &panel, at, size, m, "runcircle", kArt + "paid")};
    GameObject& group = element(scene, "remaintime", &panel, {0, -380}, {340, 84});
    picture(group, kArt + "timer");
    GameObject& text = element(scene, "remaintime_txt", &group, {34, 0}, {240, 60});
    m.remainCircleTime = &label(text, "00:00:00", 40, kMenuPaper);
    m.remainCircleTimeGroup = &group;
}

void addCounter(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    // Named as flying coins look for their counter: "Textcoin" and its icon "Image".
    GameObject& counter = element(scene, "Textcoin", &panel, {190, 440}, {220, 64});
    picture(counter, kArt + "plate");
    m.txtChanceCoin = &label(counter, "0", 34, kMenuPaper);
    GameObject& icon = element(scene, "Image", &counter, {-100, 0}, {60, 60});
    picture(icon, kArt + "coin");
}

// A hidden dialog card with a title, a line of text and its close control; `logName` is what
// the event log calls it, as the menu's own operations do.
GameObject& dialogCard(engine::Scene& scene, GameObject& panel, const std::string& name,
                       const std::string& logName, const std::string& title,
                       const std::string& line) {
    GameObject& d = element(scene, name, &panel, kDialogAt, kDialogSize);
    picture(d, kArt + "dialog");
    label(element(scene, "title", &d, {0, 110}, {460, 60}), title, 40, kMenuInk);
    if (!line.empty()) label(element(scene, "text", &d, {0, 20}, {480, 60}), line, 30, kMenuInk);
    closer(scene, d, {240, 140}, d, logName, false);
    d.setActive(false);
    return d;
}

void addDialogs(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& prize =
        dialogCard(scene, panel, "wheeldialog_prize", "wheelPrize", "Well spun!", "");
    GameObject& text = element(scene, "Chancedialogprize", &prize, {0, 10}, {480, 70});
    m.Chancedialogprize = &label(text, "", 40, kMenuInk);
    picture(element(scene, "prize_coin", &prize, {0, -90}, {90, 90}), kArt + "coin");
    GameObject& offer = dialogCard(scene, panel, "wheeldialog_offer", "wheelOffer",
                                   "No free spin yet", "Spin now for 500 coins?");
    // The offer's own spin: it closes the offer whether the spin starts or the no-coins
    // dialog takes its place.
    GameObject& spin =
        button(scene, "btnofferspin", &offer, {0, -90}, {260, 90}, m, "runcircle", kArt + "paid");
    engine::Engine& engine = scene.engine();
    spin.getComponent<engine::Button>()->onClick([&offer, &engine] {
        if (!offer.activeSelf()) return;
        offer.setActive(false);
        game::menulog::dialog(engine, "wheelOffer", false);
    });
    GameObject& broke = dialogCard(scene, panel, "wheeldialog_nocoins", "wheelNoCoins",
                                   "Not enough coins", "A spin costs 500 coins.");
    m.Chancedialog = {&prize, &offer, &broke};
}

void addFlyingCoin(engine::Scene& scene, game::MainMenu& m, GameObject& canvas) {
    m.makeCoin = [](GameObject& root) {
        root.addComponent<engine::RectTransform>().place({}, {48, 48});
        picture(root, kArt + "coin");
        root.addComponent<game::coin>();
    };
    // The original stays hidden; flying coins are made from the same recipe.
    GameObject& original = scene.instantiate({"coinobj", m.makeCoin}, &canvas);
    original.setActive(false);
    m.coinobj = &original;
    m.parent = &canvas;
}
}  // namespace

void buildWheelPanel(engine::Scene& scene, game::MainMenu& m, GameObject& panel,
                     GameObject& canvas) {
    engine::Resources& res = scene.engine().resources();
    m.Spin = res.loadClip("Sounds/single_dice");
    m.coinup = res.loadClip("Sounds/Coin");
    addCounter(scene, m, panel);
    addWheel(scene, m, panel);
    addSpinButtons(scene, m, panel);
    addDialogs(scene, m, panel);
    addFlyingCoin(scene, m, canvas);
    scene.create("RewardedScene", &panel).addComponent<game::RewardedScene>().menumanager = &m;
}

}  // namespace scenes::menu
