#pragma once

// The animator controllers of a game scene's pieces, dice and props, made once and shared.

#include <memory>

#include "engine/anim/AnimatorController.hpp"

namespace scenes {

using Controller = std::shared_ptr<const engine::AnimatorController>;

Controller pieceController();                 // "move" / "stop"
Controller iceController();                   // "ice" → "iceEnd", "fade" back
Controller webController();                   // "web" state, "webend" back
Controller effectController();                // "player_extra_<n>" flashes
Controller diceController();                  // "dice_<set>" rolls, ending in "end"
Controller snakeController(int index);        // "snake_<index>"
Controller spiderController();                // "attack"
Controller monsterController();               // "attack", "fade"
Controller loopController(const char* name);  // a prop that loops, with an "offset" parameter
Controller smokeController();                 // "show"
Controller rabbitController();
Controller burstController();  // the knock-back burst: pops, fades, gone                // "run"

}  // namespace scenes
