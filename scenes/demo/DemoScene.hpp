#pragma once

// A scene that exercises the engine the way a match does, without any game rules: four pieces
// race along a winding path of squares, throwing a die, walking square by square through
// trigger contacts, with pulsing decorations run by routines. The headless runner plays it
// until the game scenes exist, and the frame-loop benchmark measures it.

#include <string>

namespace engine {
class Scene;
}

namespace scenes {

inline const std::string kDemoScene = "EngineDemo";

struct DemoLayout {
    int squares = 130;
    int pieces = 4;
    int figuresPerPiece = 18;  // hidden children, as the avatar figures of a piece
    int decorations = 91;      // fills the scene up to 300 objects with the defaults
    int pulsing = 10;          // decorations driven by a routine each
    bool endless = false;      // a winner starts again instead of ending the run
};

void buildDemoScene(engine::Scene& scene, const DemoLayout& layout = {});

}  // namespace scenes
