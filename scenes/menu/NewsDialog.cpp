#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

void buildNewsDialog(engine::Scene&, game::MainMenu&, engine::GameObject&) {}

}  // namespace scenes::menu
