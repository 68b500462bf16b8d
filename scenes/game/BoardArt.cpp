// The painted board under the squares: the map's landscape, the track, ladders, snake bodies
// and the square numbers. It is a picture made from the board data, so it only decorates:
// nothing in the rules looks at it.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenes/game/GameSceneParts.hpp"

namespace scenes::detail {

namespace {
// Far behind everything else and drawn first, whatever comes later in the hierarchy.
constexpr int kBackgroundOrder = -100;
}  // namespace

void buildBoardArt(engine::Scene& scene, const game::BoardData& board) {
    engine::GameObject& art = scene.create("boardArt");
    engine::GameObject& background = scene.create("background", &art);
    background.setLocalPosition({0, 0, 5});
    auto& sr = background.addComponent<engine::SpriteRenderer>();
    sr.sprite = scene.engine().resources().loadSprite("Textures/board/background_" +
                                                      std::to_string(board.mapid));
    sr.order = kBackgroundOrder;
}

}  // namespace scenes::detail
