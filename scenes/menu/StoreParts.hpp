#pragma once

// The store panel's pieces (StorePanel.cpp puts them together): the item pages and the two
// dialogs. Positions are in the panel's space: 680 x 1000 around its middle, y up.

#include "engine/core/Scene.hpp"
#include "menu/MainMenu.hpp"

namespace scenes::menu::store {

// The area the three pages share, under the tabs.
inline constexpr engine::Vec2 kPageAt{0, -100}, kPageSize{640, 780};

// The avatars' page (18 boxes, 3 columns by 6 rows) and the dice faces' page (9 boxes).
engine::GameObject& avatarPage(engine::Scene& scene, game::MainMenu& m, engine::GameObject& root);
engine::GameObject& dicePage(engine::Scene& scene, game::MainMenu& m, engine::GameObject& root);
// How coins are earned; nothing on it is for sale.
engine::GameObject& coinsPage(engine::Scene& scene, engine::GameObject& root);

// dialog[0], the offer with its buy control, and dialog[1], the notice; both hidden.
void dialogs(engine::Scene& scene, game::MainMenu& m, engine::GameObject& root);

}  // namespace scenes::menu::store
