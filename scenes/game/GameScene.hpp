#pragma once

// Assembles a game scene ("GameScene_0" … "GameScene_2") from its board data: the board, the
// four seats and their pieces, the dice, the canvas with the seat panels and menus, the props,
// the templates, the sound player, the game-server session and the scene controller.
// A scene built while the engine is not watched (a simulation sets that before it loads one)
// leaves out the objects only the eye reads; what a rule or a headless run reads is all there.

#include <memory>

#include "game/board/BoardData.hpp"

namespace engine {
class Scene;
}

namespace scenes {

void buildGameScene(engine::Scene& scene, std::shared_ptr<const game::BoardData> boardData);

}  // namespace scenes
