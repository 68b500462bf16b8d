#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// Makes every scene of the game known to the engine by name.
void registerScenes(engine::Engine& engine);

}  // namespace scenes
