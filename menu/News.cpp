#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::showMessage(const std::string&) {}

}  // namespace game
