// The painted board under the squares (the map's landscape, the track, ladders and snake
// bodies) and the square numbers over them. Both are pictures made from the board data, so
// they only decorate: nothing in the rules looks at them.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenes/game/GameSceneParts.hpp"

namespace scenes::detail {

namespace {
// Far behind everything else and drawn first, whatever comes later in the hierarchy.
constexpr int kBackgroundOrder = -100;
constexpr int kNumbersOrder = 1;  // over the square tiles, under the pieces
}  // namespace

void buildBoardArt(engine::Scene& scene, const game::BoardData& board) {
    engine::Resources& res = scene.engine().resources();
    const std::string map = std::to_string(board.mapid);
    engine::GameObject& art = scene.create("boardArt");
    auto layer = [&](const char* name, const std::string& path, int order, float z) {
        engine::GameObject& o = scene.create(name, &art);
        o.setLocalPosition({0, 0, z});
        auto& sr = o.addComponent<engine::SpriteRenderer>();
        sr.sprite = res.loadSprite(path);
        sr.order = order;
    };
    layer("background", "Textures/board/background_" + map, kBackgroundOrder, 5);
    layer("numbers", "Textures/board/overlay_" + map, kNumbersOrder, 0);
}

}  // namespace scenes::detail
