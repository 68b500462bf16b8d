#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

void buildWheelPanel(engine::Scene&, game::MainMenu&, engine::GameObject&, engine::GameObject&) {}

}  // namespace scenes::menu
