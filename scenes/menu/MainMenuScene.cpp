#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes {

void buildMainMenuScene(engine::Scene& scene) {
    scene.create("MainMenu").addComponent<game::MainMenu>();
}

}  // namespace scenes
