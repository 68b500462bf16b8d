#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::OnProblemtxtChange() {}
void MainMenu::OnProblemtxtEnd() {}
void MainMenu::sendProblem() {}

}  // namespace game
