#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::registerMapCalls() {}
void MainMenu::mapClick(int) {}
void MainMenu::mapClickOffline(int) {}
engine::Routine MainMenu::loadScene(int) { co_return; }

}  // namespace game
