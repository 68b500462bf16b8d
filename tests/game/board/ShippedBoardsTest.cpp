/*
 * Tests the shipped boards both as data and as geometry. The first test compares the three maps
 * with each other, and the second checks the list of legs that walkLegs makes for map 0. The last
 * turns squares and snake points into trigger circles in an engine scene, moves a piece along the
 * legs frame by frame and collects its contacts in a component. The legs are therefore checked as
 * a list first and then serve as the route of the replay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BoardFiles.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "game/PieceMotion.hpp"
#include "game/board/BoardData.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/BoardWalks.hpp"
#include "game/board/items.hpp"

using namespace game;

namespace {

int countKind(const BoardData& board, items kind) {
    return static_cast<int>(
        std::count_if(board.squares.begin(), board.squares.end(),
                      [kind](const SquareData& s) { return s.item == static_cast<int>(kind); }));
}

int hazards(const BoardData& board) {
    return countKind(board, items::snake) + countKind(board, items::monster) +
           countKind(board, items::spider);
}

// Records contacts in the order they happen, repeats included. The pointers are not owned and hold
// only while the scene's objects live, so read them before the engine goes away.
class ContactLog : public engine::Component {
public:
    ContactLog() : Component(Updates::No) {}
    std::vector<const engine::GameObject*> touched;
    void onTriggerEnter(engine::GameObject& other) override { touched.push_back(&other); }
};

// Gives the name that the replay scene uses for the object at this end, such as snakepoint_3 for
// snake point 3. Any other kind becomes a waypoint, so a change to the names here must be made in
// the scene too.
std::string nameOf(const WalkEnd& end) {
    return (end.kind == WalkEnd::Kind::SnakePoint ? "snakepoint_" : "waypoint_") +
           std::to_string(end.id);
}

}  // namespace

TEST(ShippedBoardsTest, MapsDifferAsDesigned) {
    const BoardData maps[] = {gametest::loadBoard(0), gametest::loadBoard(1),
                              gametest::loadBoard(2)};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(maps[m].mapid, m);
        EXPECT_EQ(maps[m].scene, gameSceneName(m));
        EXPECT_LE(maps[m].fee, coinsToEnterOnline(m));
    }
    EXPECT_EQ(maps[0].endpoint, 100) << "map 0's facing table runs to 100";
    EXPECT_GT(maps[1].endpoint, 81) << "the last row of map 1 faces right";
    EXPECT_GT(maps[2].endpoint, 83) << "the last row of map 2 faces right";

    // Map 1 is the hard one: more to fear, less to climb, more at stake.
    EXPECT_GT(hazards(maps[1]), hazards(maps[0]));
    EXPECT_LT(countKind(maps[1], items::ladder), countKind(maps[0], items::ladder));
    EXPECT_GT(maps[1].fee, maps[0].fee);
    EXPECT_GT(maps[1].prize, maps[0].prize);
}

TEST(ShippedBoardsTest, WalksCoverEveryWayAPieceMoves) {
    const BoardData board = gametest::loadBoard(0);
    const auto legs = walkLegs(board);
    // Counts the legs that join two ends in either direction. A stretch listed once, as 10 to 11
    // or as 11 to 10, gives 1; listing both would give 2 and fail the checks below.
    auto count = [&](WalkEnd::Kind ka, int a, WalkEnd::Kind kb, int b) {
        return std::count_if(legs.begin(), legs.end(), [&](const WalkLeg& l) {
            auto is = [](const WalkEnd& e, WalkEnd::Kind k, int id) {
                return e.kind == k && e.id == id;
            };
            return (is(l.from, ka, a) && is(l.to, kb, b)) || (is(l.from, kb, b) && is(l.to, ka, a));
        });
    };
    using K = WalkEnd::Kind;
    EXPECT_EQ(count(K::Start, 0, K::Square, 0), 1) << "onto the board";
    EXPECT_EQ(count(K::Square, 10, K::Square, 11), 1) << "forward and back are one stretch";
    EXPECT_EQ(count(K::Square, 50, K::Square, 1001), 1) << "into the branch";
    EXPECT_EQ(count(K::Square, 50, K::Square, 51), 1) << "past the branch";
    EXPECT_EQ(count(K::Square, 1002, K::Square, 62), 1) << "out of the branch";
    EXPECT_EQ(count(K::Square, 1002, K::Square, 1003), 0) << "branches are not counted through";
    EXPECT_EQ(count(K::Square, 100, K::Square, 101), 0) << "nothing past the end";
    EXPECT_EQ(count(K::Square, 0, K::Square, -1), 0) << "nothing before the start";

    const SquareData* ladder = nullptr;
    // Keeps the first ladder in the list; later ones leave the pointer as it is.
    for (const SquareData& s : board.squares)
        if (s.item == static_cast<int>(items::ladder)) ladder = ladder ? ladder : &s;
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(count(K::Square, ladder->id, K::Square, ladder->prize), 1) << "up the ladder";

    // A snake's ride: head, every point in order, tail, all flagged as riding.
    for (const SquareData& head : board.squares) {
        if (head.item != static_cast<int>(items::snake)) continue;
        // The end of the ride reached so far. For a snake whose points are 4 and then 5, the pairs
        // looked up are head to 4, 4 to 5, and 5 to the tail square.
        WalkEnd at{K::Square, head.id, {}};
        for (const SnakePointData* p = board.snakePoint(head.posNumber); p;
             p = p->end ? nullptr : board.snakePoint(p->next)) {
            EXPECT_EQ(count(at.kind, at.id, K::SnakePoint, p->id), 1) << "snake at " << head.id;
            at = {K::SnakePoint, p->id, {}};
            // On the last point `next` is the id of a square, not of another point, so the loop
            // stops here instead of looking it up as a point.
            if (p->end) {
                EXPECT_EQ(count(K::SnakePoint, p->id, K::Square, p->next), 1);
            }
        }
    }
    const auto riding =
        std::count_if(legs.begin(), legs.end(), [](const WalkLeg& l) { return l.onSnake; });
    // A snake with n points has n + 1 legs, so the total is all points plus one per snake: snakes
    // of 3 and 4 points give 4 + 5 = 9 = 7 + 2. A point that no snake reaches, or a leg flagged by
    // mistake, breaks the sum.
    EXPECT_EQ(riding, static_cast<long>(board.snakePoints.size() + countKind(board, items::snake)));
}

// The geometry rule replayed through the engine's own contact test: a piece walked along
// every leg of every shipped board touches nothing but the target it walks to. Off a snake
// the rules hear squares only; on a snake, snake points too.
TEST(ShippedBoardsTest, EveryWalkTouchesOnlyItsTarget) {
    constexpr float kFrame = 1.0f / 60.0f;
    for (int map = 0; map < 3; ++map) {
        const BoardData board = gametest::loadBoard(map);
        // Each map gets a fresh engine. It is declared after the board because the scene builder
        // holds the board by reference, and so is destroyed first.
        engine::Engine eng;
        eng.registerScene("Board", [&board](engine::Scene& scene) {
            engine::GameObject& squares = scene.create("waypoints");
            for (const SquareData& s : board.squares) {
                auto& o = scene.create("waypoint_" + std::to_string(s.id), &squares);
                o.setTag("waypoint");
                o.setPosition({s.x, s.y, 0});
                o.addComponent<engine::TriggerArea>(engine::TriggerArea::circle,
                                                    board.squareRadius);
            }
            engine::GameObject& points = scene.create("snakepoints");
            for (const SnakePointData& p : board.snakePoints) {
                auto& o = scene.create("snakepoint_" + std::to_string(p.id), &points);
                o.setTag("snakepoint");
                o.setPosition({p.x, p.y, 0});
                o.addComponent<engine::TriggerArea>(engine::TriggerArea::circle,
                                                    board.squareRadius);
            }
            auto& piece = scene.create("piece");
            piece.addComponent<engine::TriggerArea>(engine::TriggerArea::circle, board.pieceRadius);
            piece.addComponent<ContactLog>();
        });
        ASSERT_TRUE(eng.loadScene("Board"));
        engine::GameObject* piece = eng.scene()->find("piece");
        ASSERT_NE(piece, nullptr);
        auto* log = piece->getComponent<ContactLog>();
        // The slowest walk there is, so each frame's step is small.
        const float step = *std::min_element(board.speeds.begin(), board.speeds.end()) *
                           kFrozenSpeedFactor * kFrame;

        const auto legs = walkLegs(board);
        // Without this, an empty or very short list of legs would let the loop below pass while
        // testing next to nothing.
        ASSERT_GT(legs.size(), board.squares.size());
        for (const WalkLeg& leg : legs) {
            engine::Vec3 at{leg.from.at.x, leg.from.at.y, 0};
            const engine::Vec3 to{leg.to.at.x, leg.to.at.y, 0};
            // One frame at the starting point lets the contacts there be reported, and clearing
            // the log then drops them. Otherwise the square being left would count as touched on
            // the way.
            piece->setPosition(at);
            eng.step(kFrame);
            log->touched.clear();
            // The loop ends on exact equality, so it relies on moveTowards returning `to` itself
            // once the remaining distance fits in one step.
            while (!(at == to)) {
                at = engine::moveTowards(at, to, step);
                piece->setPosition(at);
                eng.step(kFrame);
            }
            // A set ignores order and repeated contacts with the same object. Leaving it empty
            // fails as well, because the piece has to touch its target.
            std::set<std::string> heard;
            for (const engine::GameObject* o : log->touched)
                if (o->compareTag("waypoint") || (leg.onSnake && o->compareTag("snakepoint")))
                    heard.insert(o->name());
            EXPECT_EQ(heard, std::set<std::string>{nameOf(leg.to)})
                << "map " << map << ": " << leg.from.describe() << " -> " << leg.to.describe();
        }
    }
}
