#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::onAttach() {
    registerShellCalls();
    registerMapCalls();
    registerStoreCalls();
    registerWheelCalls();
    registerDialogCalls();
}

void MainMenu::registerShellCalls() {}
void MainMenu::start() { startWheel(); }
void MainMenu::update(float dt) { turnWheel(dt); }
void MainMenu::OnPanelClick(int) {}
void MainMenu::OnMenuClick() {}
void MainMenu::showhelp(const std::string&) {}
void MainMenu::hidehelp() {}
void MainMenu::exit() {}
void MainMenu::reload() {}
void MainMenu::btnmusicclick() {}
void MainMenu::btnsoundclick() {}
void MainMenu::UpdateMenu() {}

}  // namespace game
