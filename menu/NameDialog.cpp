#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::registerDialogCalls() {}
void MainMenu::checkillegalStr() {}
void MainMenu::SaveName() {}
void MainMenu::clear() {}

}  // namespace game
