#include "menu/MainMenu.hpp"

namespace game {

void MainMenu::registerStoreCalls() {}
void MainMenu::OnAvatarDiceClick(int) {}
void MainMenu::AvatarBoxClick(int) {}
void MainMenu::DicerBoxClick(int) {}
void MainMenu::BuyAvatar() {}
void MainMenu::UpdateStore() {}
void MainMenu::UnlockedArray() {}
void MainMenu::avatar_unlock_size() {}
void MainMenu::Dice_unlock_size() {}

}  // namespace game
