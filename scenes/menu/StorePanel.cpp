// The store panel: a title, the player's coins, three tabs over three pages, the back control
// and the dialogs, which sit over everything else in the panel.

#include <array>
#include <string>

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/menu/MenuSceneParts.hpp"
#include "scenes/menu/StoreParts.hpp"

namespace scenes::menu {

using engine::GameObject;

namespace {

constexpr engine::Vec2 kPanelSize{680, 1000};
constexpr float kHeaderY = 440;
constexpr float kTabsY = 340;
constexpr engine::Vec2 kTabSize{200, 96};
constexpr float kTabGap = 220;
constexpr std::array<const char*, 3> kTabNames{"tab_avatar", "tab_dice", "tab_coins"};

void header(engine::Scene& scene, game::MainMenu& m, GameObject& root) {
    GameObject& title = element(scene, "store_title", &root, {-30, kHeaderY}, {260, 64});
    label(title, "Store", 46, kMenuPaper);
    GameObject& balance = element(scene, "store_balance", &root, {210, kHeaderY}, {200, 64});
    picture(balance, "Textures/store/balance");
    GameObject& count = element(scene, "txtStoreCoin", &balance, {22, 2}, {130, 48});
    m.txtStoreCoin = &label(count, "0", 30, kMenuPaper);
}

void tabs(engine::Scene& scene, game::MainMenu& m, GameObject& root) {
    for (int k = 0; k < 3; ++k) {
        GameObject& t = button(scene, kTabNames[k], &root, {(k - 1) * kTabGap, kTabsY}, kTabSize, m,
                               "OnAvatarDiceClick_" + std::to_string(k), "");
        m.AvatarDiceImg.push_back(t.getComponent<engine::Image>());
    }
}

}  // namespace

void buildStorePanel(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& root = element(scene, "store", &panel, {0, 0}, kPanelSize);
    picture(root, "Textures/store/panel");
    header(scene, m, root);
    tabs(scene, m, root);
    m.PanelShop = {&store::avatarPage(scene, m, root), &store::dicePage(scene, m, root),
                   &store::coinsPage(scene, root)};
    store::dialogs(scene, m, root);
    // The store opens on its avatars, so the kind bought matches the page in view from the
    // first press (the tab sprites and pages are set by the same operation as a tab press).
    m.OnAvatarDiceClick(0);
}

}  // namespace scenes::menu
