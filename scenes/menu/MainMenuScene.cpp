/*
 * Builds the menu object, its canvas and its panels, filling m.Panel in index order before the
 * wheel's builder is handed its own panel out of that list.
 */
#include "engine/ui/Canvas.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes {

void buildMainMenuScene(engine::Scene& scene) {
    auto& m = scene.create("MainMenu").addComponent<game::MainMenu>();
    engine::GameObject& canvas = scene.create("Canvas");
    canvas.addComponent<engine::Canvas>();
    for (int i = 0; i < game::MainMenu::kPanelCount; ++i)
        m.Panel.push_back(
            &menu::element(scene, "Panel_" + std::to_string(i), &canvas, {0, -80}, {680, 1000}));
    menu::buildWheelPanel(scene, m, *m.Panel[game::MainMenu::kWheelPanel], canvas);
}

}  // namespace scenes
