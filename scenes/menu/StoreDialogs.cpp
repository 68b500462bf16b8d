// The store's two dialogs. Each lies on a shade that covers the whole screen, so while one is
// open nothing behind it takes a press: the offer is accepted or closed before anything else.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "menu/MenuLog.hpp"
#include "scenes/menu/MenuSceneParts.hpp"
#include "scenes/menu/StoreParts.hpp"

namespace scenes::menu::store {

using engine::GameObject;

namespace {

// The panel sits 80 below the canvas's middle. The shade reaches well past the canvas on
// every side, so it covers the screen wherever the panel is placed and however wide the
// window is.
constexpr engine::Vec2 kShadeAt{0, 80}, kShadeSize{2160, 2560};
constexpr engine::Vec2 kCardSize{560, 340};
constexpr engine::Vec2 kCloseAt{238, 128};

struct Dialog {
    GameObject* root;
    GameObject* card;
};

Dialog dialog(engine::Scene& scene, game::MainMenu& m, GameObject& root, const std::string& name,
              engine::Vec2 textAt, const std::string& logName) {
    GameObject& d = element(scene, name, &root, kShadeAt, kShadeSize);
    picture(d, "Textures/store/shade");
    GameObject& card = element(scene, "card", &d, {0, 0}, kCardSize);
    picture(card, "Textures/store/dialog");
    GameObject& text = element(scene, "text", &card, textAt, {500, 48});
    m.dialog.push_back(&d);
    m.dialog_txt.push_back(&label(text, "", 28));
    closer(scene, card, kCloseAt, d, logName, false);
    d.setActive(false);
    return {&d, &card};
}

}  // namespace

void dialogs(engine::Scene& scene, game::MainMenu& m, GameObject& root) {
    const Dialog offer = dialog(scene, m, root, "dialog_buy", {0, 40}, "store_buy");
    GameObject& buy = button(scene, "btnbuy", offer.card, {0, -90}, {200, 80}, m, "BuyAvatar",
                             "Textures/store/btn_buy");
    // Accepting closes the offer too, so the same item cannot be paid for twice.
    engine::Engine& engine = scene.engine();
    GameObject* shown = offer.root;
    buy.getComponent<engine::Button>()->onClick([&engine, shown] {
        shown->setActive(false);
        game::menulog::dialog(engine, "store_buy", false);
    });
    dialog(scene, m, root, "dialog_notice", {0, 0}, "store_notice");
}

}  // namespace scenes::menu::store
