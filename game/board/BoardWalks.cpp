/*
 * Lists the straight legs pieces can walk on a board, for checks on what they pass. A LegCollector
 * is built for each call and goes over the squares once, taking the neighbour steps, cutWays,
 * ladders and snake rides from each. All of them end up in add(), which drops a leg already known
 * in either direction. Numbers that lead nowhere add no leg and raise no error.
 */
#include "game/board/BoardWalks.hpp"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

#include "game/board/BoardRules.hpp"
#include "game/board/NumberedIndex.hpp"
#include "game/board/items.hpp"

namespace game {

namespace {

WalkEnd squareEnd(const SquareData& s) {
    return {WalkEnd::Kind::Square, s.id, {s.x, s.y}};
}
WalkEnd pointEnd(const SnakePointData& p) {
    return {WalkEnd::Kind::SnakePoint, p.id, {p.x, p.y}};
}

class LegCollector {
public:
    explicit LegCollector(const BoardData& board)
        : board_(board), squares_(board.squares), points_(board.snakePoints) {}

    std::vector<WalkLeg> collect() {
        // The start shares the number 0 with the first square; the kind in the key keeps them
        // apart.
        if (const SquareData* first = square(0))
            add({WalkEnd::Kind::Start, 0, board_.start}, squareEnd(*first), false);
        for (const SquareData& s : board_.squares) {
            // Both directions are asked because the way back from a junction need not reverse a
            // way forward. For plain neighbours, 4 to 5 and 5 to 4 become one leg.
            neighbour(s, true);
            neighbour(s, false);
            if (s.item == static_cast<int>(items::cutWay)) toSquare(s, s.posNumber);
            if (s.item == static_cast<int>(items::ladder)) toSquare(s, s.prize);
            if (s.item == static_cast<int>(items::snake)) snakeRide(s);
        }
        return std::move(legs_);
    }

private:
    const SquareData* square(int n) const { return squares_.find(n); }
    const SnakePointData* snakePoint(int n) const { return points_.find(n); }

    void neighbour(const SquareData& s, bool forward) {
        if (auto next = nextSquareNumber(s, forward)) toSquare(s, *next);
    }

    void toSquare(const SquareData& s, int target) {
        if (const SquareData* t = square(target)) add(squareEnd(s), squareEnd(*t), false);
    }

    // Head square, each snake point in order, tail square; a path that loops or breaks off
    // stops where it goes wrong. Snake squares that share a path share its legs, so a ride
    // stops where it meets a leg already collected.
    void snakeRide(const SquareData& head) {
        WalkEnd at = squareEnd(head);
        std::set<int> seen;
        const SnakePointData* p = snakePoint(head.posNumber);
        while (p && seen.insert(p->id).second) {
            // If heads 30 and 50 share points 1, 2 and 3, the second ride adds 50 to 1, finds 1 to
            // 2 known and stops. A known leg from the head itself proves nothing about the points
            // after it, so the ride goes on.
            if (!add(at, pointEnd(*p), true) && at.kind == WalkEnd::Kind::SnakePoint) return;
            at = pointEnd(*p);
            if (p->end) {
                if (const SquareData* tail = square(p->next)) add(at, squareEnd(*tail), true);
                return;
            }
            p = snakePoint(p->next);
        }
    }

    // False when the leg was already collected.
    bool add(const WalkEnd& from, const WalkEnd& to, bool onSnake) {
        auto key = [](const WalkEnd& e) { return std::tuple(static_cast<int>(e.kind), e.id); };
        auto a = key(from), b = key(to);
        // A leg from a thing to itself is not stored, but the answer is true so that no ride stops
        // over it.
        if (a == b) return true;
        // Sorting the two ends makes the key the same in both directions; the stored leg keeps the
        // direction found first.
        if (!seen_.insert({std::min(a, b), std::max(a, b), onSnake}).second) return false;
        legs_.push_back({from, to, onSnake});
        return true;
    }

    const BoardData& board_;
    NumberedIndex<SquareData> squares_;
    NumberedIndex<SnakePointData> points_;
    std::vector<WalkLeg> legs_;
    std::set<std::tuple<std::tuple<int, int>, std::tuple<int, int>, bool>> seen_;
};

}  // namespace

std::string WalkEnd::describe() const {
    switch (kind) {
        case Kind::Start:
            return "the start";
        case Kind::Square:
            return "square " + std::to_string(id);
        case Kind::SnakePoint:
            return "snake point " + std::to_string(id);
    }
    return {};
}

std::vector<WalkLeg> walkLegs(const BoardData& board) {
    return LegCollector(board).collect();
}

// Projects p onto the line and clamps to the segment. From 0,0 to 4,0, the point 1,2 gives t =
// 0.25 and distance 2; 7,4 gives t = 1.75, clamped to 1, and distance 5. With a and b equal, t
// stays 0 and the distance to a is returned.
float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a, ap = p - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSquared > 0 ? (ap.x * ab.x + ap.y * ab.y) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).length();
}

}  // namespace game
