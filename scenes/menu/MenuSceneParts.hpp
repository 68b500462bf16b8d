#pragma once

// The pieces the main menu's scene is built of. The shell (MainMenuScene.cpp) makes the
// camera, the canvas, the header, the panels and the settings buttons, then hands each
// feature its panel to fill.

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "menu/MainMenu.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace scenes {

inline const std::string kMainMenuScene = "MainMenu";

void buildMainMenuScene(engine::Scene& scene);

namespace menu {

inline constexpr engine::Color kMenuInk{0.17f, 0.14f, 0.25f, 1};  // the ink of the art
inline constexpr engine::Color kMenuPaper{1, 1, 1, 1};           // texts on dark art

// Controls run the menu's operations by name. An operation that takes a number is
// registered once per number, with the number after an underscore: "OnPanelClick_5",
// "mapClickOffline_1", "AvatarBoxClick_17", "showhelp_online" (and "showhelp_" for the
// empty text).

// The store: its three tabs and pages, the 18 avatar and 9 dice face boxes, its dialogs.
void buildStorePanel(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel);
// The wheel with its sectors and pin, its buttons, countdown and dialogs, and the flying
// coin's template (under `canvas`, which is also where flying coins fly).
void buildWheelPanel(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel,
                     engine::GameObject& canvas);
// The profile panel: avatar, dice face, wins and losses, coins, the name input and its
// status lines.
void buildProfilePanel(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel);
// The problem report: its input, shaped preview, status line and sent notice.
void buildReportPanel(engine::Scene& scene, game::MainMenu& m, engine::GameObject& panel);
// The news dialog, over everything.
void buildNewsDialog(engine::Scene& scene, game::MainMenu& m, engine::GameObject& canvas);

// ---- small widgets the builders share ---------------------------------------------------
// A UI element under `parent` centred at `at` with `size`.
engine::GameObject& element(engine::Scene& scene, const std::string& name,
                            engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size);
// An image on `o` showing `sprite` (none when empty).
engine::Image& picture(engine::GameObject& o, const std::string& sprite);
// A centred text label on `o`.
engine::Text& label(engine::GameObject& o, std::string value, float size,
                    engine::Color color = kMenuInk);
// A pressable element running the menu's named operation `operation`.
engine::GameObject& button(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                           game::MainMenu& m, const std::string& operation,
                           const std::string& sprite);

// A close control on `parent` that hides `target` (a dialog or notice closed by its own
// control) and logs it as a dialog or notice named `logName`.
engine::GameObject& closer(engine::Scene& scene, engine::GameObject& parent, engine::Vec2 at,
                           engine::GameObject& target, const std::string& logName,
                           bool isNotice);

}  // namespace menu
}  // namespace scenes
