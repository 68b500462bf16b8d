#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

void buildStorePanel(engine::Scene&, game::MainMenu&, engine::GameObject&) {}

}  // namespace scenes::menu
