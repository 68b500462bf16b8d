// The news dialog, which shows the backend's news and a personal message alike.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/PersianShaper.hpp"
#include "engine/ui/Text.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuLog.hpp"
#include "profile/backend/BackendAnswers.hpp"

namespace game {

// The text may come from the backend as it is, with "NNN" for its line breaks, or with the
// breaks already made; each line is shaped on its own. A later message replaces the one
// showing.
void MainMenu::showMessage(const std::string& text) {
    const std::string shown = engine::text::shapePersian(backend::messageText(text));
    if (MSGtxt) MSGtxt->text = shown;
    if (MSG) MSG->setActive(true);
    menulog::dialog(engine(), "MSG", true, shown);
}

}  // namespace game
