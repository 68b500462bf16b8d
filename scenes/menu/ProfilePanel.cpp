#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

void buildProfilePanel(engine::Scene&, game::MainMenu&, engine::GameObject&) {}

}  // namespace scenes::menu
