#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

void buildReportPanel(engine::Scene&, game::MainMenu&, engine::GameObject&) {}

}  // namespace scenes::menu
