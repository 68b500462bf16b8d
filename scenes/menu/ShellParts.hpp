#pragma once

// The panels the shell fills itself: home, help and the two map selections, and the back
// control every other panel has.

#include "engine/core/Scene.hpp"
#include "menu/MainMenu.hpp"

namespace scenes::menu {

inline constexpr engine::Color kMenuGold{1.0f, 0.84f, 0.3f, 1};  // coin counts on dark art

// Home: the play button (online and offline), the store, the wheel, the profile, the problem
// report and the help.
void buildHomePanel(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel);
// The help pages, turned by their own arrows and closed by hidehelp.
void buildHelpPanel(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel);
// The three maps, each a picture to press; online ones say the coins they need, locked
// offline ones show the locked picture (mappic, for maps 1 and 2).
void buildMapPanel(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel, bool online);
// A back control in the panel's top left corner, to the home panel.
void backControl(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel);

}  // namespace scenes::menu
