// The news dialog: over the whole menu, a card with the message and its close control.

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

using engine::GameObject;

void buildNewsDialog(engine::Scene& scene, game::MainMenu& m, GameObject& canvas) {
    // The dim cover takes the presses meant for the menu under it while the news shows.
    GameObject& msg = element(scene, "MSG", &canvas, {0, 0}, {720, 1280});
    picture(msg, "Textures/menu/dialogs/dim");
    GameObject& card = element(scene, "card", &msg, {0, 0}, {600, 700});
    picture(card, "Textures/menu/dialogs/news");
    label(element(scene, "title", &card, {0, 290}, {400, 60}), "News", 42, kMenuPaper);
    m.MSGtxt = &label(element(scene, "MSGtxt", &card, {0, -30}, {520, 520}), "", 30);
    closer(scene, card, {258, 308}, msg, "MSG", false);
    msg.setActive(false);
    m.MSG = &msg;
}

}  // namespace scenes::menu
