// The board of a game scene: squares, snake points, and the spider, monster and snake props.

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/board/snakepoint.hpp"
#include "game/board/wapoint.hpp"
#include "scenes/game/Animations.hpp"
#include "scenes/game/GameSceneParts.hpp"

namespace scenes::detail {

using engine::GameObject;

namespace {
// The callers' orders put squares at 0, snakes at 2, and spiders and monsters at 3, so creatures
// lie over the squares.
void addSprite(GameObject& o, engine::Resources& res, const std::string& path, int order) {
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = res.loadSprite(path);
    sr.order = order;
}

// The animator is added whether or not the scene is watched; callers add the picture themselves.
GameObject& animatedProp(engine::Scene& scene, GameObject& root, const std::string& name, float x,
                         float y, Controller controller) {
    GameObject& o = scene.create(name, &root);
    o.setLocalPosition({x, y, 0});
    auto& a = o.addComponent<engine::Animator>();
    a.setController(std::move(controller));
    a.mattersToRules = false;  // spiders, monsters and snakes only show what happened
    return o;
}
}  // namespace

// Leaving out pictures changes nothing else: trigger areas, square data, animators and the
// manager's snake list are built the same way, so a match meets the same contacts watched or not.
void buildBoard(engine::Scene& scene, const game::BoardData& board, game::Manager& m) {
    engine::Resources& res = scene.engine().resources();
    // The pictures of the squares and of the board's creatures are only drawn, never looked up
    // by the rules: a scene built for a run nobody watches goes without them.
    const bool drawn = scene.engine().watched();
    GameObject& squares = scene.create("waypoints");
    for (const auto& sq : board.squares) {
        GameObject& o = scene.create("waypoint_" + std::to_string(sq.id), &squares);
        o.setTag("waypoint");
        o.setLocalPosition({sq.x, sq.y, 0});
        o.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, board.squareRadius);
        auto& w = o.addComponent<game::wapoint>();
        w.id = sq.id;
        // The cast checks no range, so the board's number must be a value of items; the same
        // number picks the picture, item 3 giving "square_3".
        w.item = static_cast<game::items>(sq.item);
        w.prize = sq.prize;
        w.posNumber = sq.posNumber;
        w.reverspos = sq.reverspos;
        if (drawn) addSprite(o, res, "Textures/board/square_" + std::to_string(sq.item), 0);
    }
    GameObject& points = scene.create("snakepoints");
    for (const auto& sp : board.snakePoints) {
        GameObject& o = scene.create("snakepoint_" + std::to_string(sp.id), &points);
        o.setTag("snakepoint");
        o.setLocalPosition({sp.x, sp.y, 0});
        // Snake points use the squares' radius, so a piece touches both kinds at the same
        // distance.
        o.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, board.squareRadius);
        auto& p = o.addComponent<game::snakepoint>();
        p.id = sp.id;
        p.next = sp.next;
        p.end = sp.end;
    }
    GameObject& spiders = scene.create("spiders");
    for (const auto& s : board.spiders) {
        GameObject& o = animatedProp(scene, spiders, "spider_" + std::to_string(s.id), s.x, s.y,
                                     spiderController());
        if (drawn) addSprite(o, res, "Textures/props/spider", 3);
    }
    GameObject& monsters = scene.create("monsters");
    for (const auto& s : board.monsters) {
        GameObject& o = animatedProp(scene, monsters, "monster_" + std::to_string(s.id), s.x, s.y,
                                     monsterController());
        if (drawn) addSprite(o, res, "Textures/props/monster", 3);
    }
    GameObject& snakes = scene.create("snakes");
    for (const auto& s : board.snakes) {
        // The prop stands at the snake's head. Its name, its controller's trigger and its slot in
        // snakeObj all use s.index, and must keep doing so for a trigger to reach the right
        // animator.
        GameObject& o = animatedProp(scene, snakes, "snake_" + std::to_string(s.index), s.head.x,
                                     s.head.y, snakeController(s.index));
        if (drawn) addSprite(o, res, "Textures/props/snake", 2);
        // A snake with a negative index is still shown but gets no slot. The test must precede the
        // cast: -1 would become the largest size_t, and index + 1 would wrap to 0.
        if (s.index < 0) continue;
        auto index = static_cast<std::size_t>(s.index);
        // Snakes may come in any order and leave gaps: after indices 0 and 3 the list has four
        // entries, with 1 and 2 null until such snakes are built. A repeated index replaces the
        // earlier animator.
        if (m.snakeObj.size() <= index) m.snakeObj.resize(index + 1, nullptr);
        m.snakeObj[index] = o.getComponent<engine::Animator>();
    }
}

}  // namespace scenes::detail
