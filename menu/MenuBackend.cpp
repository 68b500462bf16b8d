#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::startBackendRequests() {}

}  // namespace game
