#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::registerWheelCalls() {}
void MainMenu::touchcircle() {}
void MainMenu::runcircle() {}
void MainMenu::showChanceDialog(int) {}
void MainMenu::DailyCircle() {}
void MainMenu::subcircleCount() {}
void MainMenu::startWheel() {}
void MainMenu::turnWheel(float) {}
void MainMenu::wheelStopped(int) {}
engine::Routine MainMenu::coinFlow(engine::Vec2, int) { co_return; }

}  // namespace game
