// The profile panel: the player's avatar and dice face, wins, losses and coins, and the name
// input with its save control and status lines. The menu's UpdateMenu fills the pictures and
// counts from the profile; what is built here already shows the profile as it is.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "menu/NameText.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

using engine::GameObject;
using engine::Vec2;

namespace {
using A = engine::Text::Alignment;

// A stored index out of range shows item 0, so a bad stored value never breaks the panel.
int shownIndex(int index, int count) {
    return index >= 0 && index < count ? index : 0;
}

void avatarFrame(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& frame = element(scene, "avatarFrame", &panel, {-150, 300}, {210, 210});
    picture(frame, "Textures/menu/dialogs/frame").raycastTarget = false;
    const int shown = shownIndex(game::playerinfo::Avatar(), game::MainMenu::kAvatarCount);
    m.profileAvatar.clear();
    for (int i = 0; i < game::MainMenu::kAvatarCount; ++i) {
        GameObject& a =
            element(scene, "profileAvatar_" + std::to_string(i), &frame, {0, 0}, {168, 168});
        picture(a, "Textures/avatar/img/0/" + std::to_string(i)).raycastTarget = false;
        a.setActive(i == shown);
        m.profileAvatar.push_back(&a);
    }
    GameObject& dice = element(scene, "diceFrame", &panel, {150, 300}, {210, 210});
    picture(dice, "Textures/menu/dialogs/frame").raycastTarget = false;
    const int face = shownIndex(game::playerinfo::Dice(), game::MainMenu::kDiceCount);
    m.profileDice = &picture(element(scene, "profileDice", &dice, {0, 0}, {140, 140}),
                             "Textures/dice/img/" + std::to_string(face));
    m.profileDice->preserveAspect = true;
    m.profileDice->raycastTarget = false;
}

// A plate with a caption over a count.
engine::Text& countPlate(engine::Scene& scene, GameObject& panel, const std::string& name, float x,
                         const std::string& caption, int value) {
    GameObject& plate = element(scene, name + "Plate", &panel, {x, 110}, {196, 124});
    picture(plate, "Textures/menu/dialogs/plate").raycastTarget = false;
    label(element(scene, "caption", &plate, {0, 30}, {180, 34}), caption, 22, kMenuPaper);
    return label(element(scene, name, &plate, {0, -18}, {180, 48}), std::to_string(value), 36,
                 kMenuPaper);
}

void nameRow(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    // The name, its caption and the status lines sit on a light well, in dark ink.
    picture(element(scene, "nameWell", &panel, {0, -130}, {600, 300}), "Textures/menu/dialogs/well")
        .raycastTarget = false;
    label(element(scene, "nameCaption", &panel, {0, -36}, {520, 40}), "Your name", 28);
    GameObject& field = element(scene, "profileTxt", &panel, {0, -104}, {540, 84});
    picture(field, "Textures/menu/dialogs/field");
    auto& input = field.addComponent<engine::InputField>();
    engine::Text& drawn = label(element(scene, "text", &field, {0, 0}, {500, 52}), "", 32);
    // The field draws what it holds on one line (shrunk, then cut, when long): typed Persian
    // shaped to be read, a saved name as it is.
    input.onValueChanged = [&drawn](const std::string& text) {
        drawn.text = game::shapedName(text);
    };
    // The name is cleaned when the player is done with it (Enter, or a press elsewhere, the
    // save control's included), not at every key: the cleaning begins by emptying the status
    // lines, which must not happen when the menu puts the stored name back in the field.
    input.onEndEdit = [&m](const std::string&) { m.checkillegalStr(); };
    input.setText(game::playerinfo::username());
    m.profileTxt = &input;

    m.done = &label(element(scene, "done", &panel, {0, -186}, {560, 40}), "", 26,
                    {0.1f, 0.55f, 0.25f, 1});
    m.userexist = &label(element(scene, "userexist", &panel, {0, -230}, {560, 40}), "", 26,
                         {0.85f, 0.18f, 0.2f, 1});
    GameObject& save = button(scene, "btnsave", &panel, {0, -370}, {260, 96}, m, "SaveName",
                              "Textures/menu/dialogs/pill");
    label(element(scene, "label", &save, {0, 4}, {220, 60}), "Save", 36, kMenuPaper);
}
}  // namespace

void buildProfilePanel(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& card = element(scene, "profileCard", &panel, {0, 0}, {680, 1000});
    picture(card, "Textures/menu/dialogs/card").raycastTarget = false;
    label(element(scene, "title", &panel, {0, 440}, {400, 56}), "Profile", 42, kMenuPaper);
    avatarFrame(scene, m, panel);
    m.winCount = &countPlate(scene, panel, "winCount", -212, "Wins", game::playerinfo::WinCount());
    m.loseCount =
        &countPlate(scene, panel, "loseCount", 0, "Losses", game::playerinfo::LoseCount());
    m.txtprofileCoin =
        &countPlate(scene, panel, "txtprofileCoin", 212, "Coins", game::playerinfo::coin());
    nameRow(scene, m, panel);
}

}  // namespace scenes::menu
