#pragma once

// The pieces the game-scene builder is made of; each fills part of the scene controller.

#include "engine/core/Scene.hpp"
#include "game/Manager.hpp"
#include "game/board/BoardData.hpp"

namespace scenes::detail {

void buildBoardArt(engine::Scene& scene, const game::BoardData& board);
void buildBoard(engine::Scene& scene, const game::BoardData& board, game::Manager& m);
void buildCanvas(engine::Scene& scene, game::Manager& m);
void buildSeats(engine::Scene& scene, const game::BoardData& board, game::Manager& m);
void buildDice(engine::Scene& scene, game::Manager& m);
void buildProps(engine::Scene& scene, const game::BoardData& board, game::Manager& m);
void fillClips(engine::Resources& res, game::Manager& m);
// The sticker button and its panel, and the end-of-match chat window.
void stickerButton(engine::Scene& scene, engine::GameObject& canvas, game::Manager& m);
void endChat(engine::Scene& scene, engine::GameObject& canvas, game::Manager& m);

// Templates of the self-removing effects and the snowball.
engine::Template snowballTemplate(engine::Resources& res);
engine::Template portalTemplate();
engine::Template numberPopupTemplate(engine::Resources& res);
engine::Template powerUpTemplate(engine::Resources& res);
engine::Template birdTemplate(engine::Resources& res, int mapid);

// A UI element under `parent` centred at `at` with `size`, on the canvas.
engine::GameObject& uiElement(engine::Scene& scene, const std::string& name,
                              engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size);

}  // namespace scenes::detail
