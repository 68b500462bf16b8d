/*
 * Builds a race that runs on routines and trigger contacts. A throw sets a piece's remaining
 * steps, update() walks it towards its target, and touching that square uses up a step and picks
 * the next target; the last step schedules the next throw. The pieces share one flag that tells
 * them the race is over. The squares must be built before the pieces, which take their first
 * target when constructed.
 */
#include "scenes/demo/DemoScene.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/TriggerArea.hpp"

namespace scenes {

using namespace engine;

namespace {

constexpr int kRowLength = 10;
constexpr float kSpacing = 0.6f;
constexpr float kSquareRadius = 0.2f;
constexpr float kPieceRadius = 0.05f;
constexpr float kPieceSpeed = 3.0f;

// Squares wind in rows that alternate direction, so consecutive squares are always neighbours.
Vec3 squarePosition(int i) {
    // Square 9 is row 0, column 9; square 10 is row 1 with column 0 mirrored to 9. Both lie at x =
    // 2.7, at y = -3.6 and -3.0.
    int row = i / kRowLength, col = i % kRowLength;
    if (row % 2 == 1) col = kRowLength - 1 - col;
    return {(col - 4.5f) * kSpacing, (row - 6.0f) * kSpacing, 0};
}

class DemoSquare : public Component {
public:
    explicit DemoSquare(int n) : Component(Updates::No), number(n) {}
    int number;
};

class DemoPiece : public Component {
public:
    // The list must not be empty, and squares_ must stay declared before target_, which is
    // initialised from it.
    DemoPiece(int seat, std::vector<GameObject*> squares, bool endless,
              std::shared_ptr<bool> raceOver)
        : seat_(seat),
          squares_(std::move(squares)),
          endless_(endless),
          raceOver_(std::move(raceOver)),
          target_(squares_.front()) {}

    void start() override { startRoutine(throwAfter(0.3f)); }

    // With no steps left the piece stands still until a throw, so it rests where it touched the
    // square, not at its centre.
    void update(float dt) override {
        if (remaining_ == 0 || !target_) return;
        Vec3 p = gameObject().localPosition();
        gameObject().setLocalPosition(moveTowards(p, target_->position(), kPieceSpeed * dt));
    }

    void onTriggerEnter(GameObject& other) override {
        auto* square = other.getComponent<DemoSquare>();
        // Only the expected square counts: other pieces have no DemoSquare, and squares crossed on
        // an endless racer's way back to the start have the wrong number.
        if (!square || remaining_ == 0 || square->number != next_ || *raceOver_) return;
        at_ = square->number;
        --remaining_;
        EventLog& log = engine().log();
        if (log.enabled()) log.write("step", {{"seat", seat_}, {"square", at_}});
        // Returning here keeps next_ inside the list; steps left over from the throw are dropped,
        // so no exact throw is needed to finish.
        if (at_ == static_cast<int>(squares_.size()) - 1) return finish();
        next_ = at_ + 1;
        target_ = squares_[static_cast<std::size_t>(next_)];
        if (remaining_ == 0) startRoutine(throwAfter(0.3f));
    }

private:
    Routine throwAfter(float wait) {
        co_await seconds(wait);
        // Looked at after the wait, because another piece may have won meanwhile; no number is
        // then drawn.
        if (*raceOver_) co_return;
        int value = engine().random().range(1, 6);
        EventLog& log = engine().log();
        if (log.enabled()) log.write("throw", {{"seat", seat_}, {"value", value}});
        remaining_ = value;
    }

    void finish() {
        remaining_ = 0;
        EventLog& log = engine().log();
        if (log.enabled()) log.write("end", {{"winner", seat_}});
        if (!endless_) {
            *raceOver_ = true;  // the others stop where they are, even later in this frame
            engine().quit();
            return;
        }
        // Back to the starting values, so square 0 is the first step again: a throw of 3 leads
        // over squares 0 and 1 to square 2.
        at_ = -1;
        next_ = 0;
        target_ = squares_.front();
        startRoutine(throwAfter(0.3f));
    }

    int seat_;
    std::vector<GameObject*> squares_;
    bool endless_;
    std::shared_ptr<bool> raceOver_;
    GameObject* target_;
    // at_ is -1 before the first square; remaining_ also tells whether the piece is walking.
    int at_ = -1, next_ = 0, remaining_ = 0;
};

class Pulse : public Component {
public:
    void start() override { startRoutine(beat()); }

private:
    Routine beat() {
        // Each wait hands control back to the engine, so the endless loop doesn't block; one beat
        // takes half a second.
        for (;;) {
            gameObject().setLocalScale(1.1f);
            co_await seconds(0.25f);
            gameObject().setLocalScale(1.0f);
            co_await seconds(0.25f);
        }
    }
};

// The position in the returned list equals the square's number, which onTriggerEnter relies on
// when it indexes by next_.
std::vector<GameObject*> buildSquares(Scene& scene, int count) {
    GameObject& root = scene.create("waypoints");
    std::vector<GameObject*> squares;
    for (int i = 0; i < count; ++i) {
        GameObject& s = scene.create("waypoint_" + std::to_string(i), &root);
        s.setTag("waypoint");
        s.setLocalPosition(squarePosition(i));
        s.addComponent<TriggerArea>(TriggerArea::circle, kSquareRadius);
        s.addComponent<DemoSquare>(i);
        squares.push_back(&s);
    }
    return squares;
}

void buildPieces(Scene& scene, const DemoLayout& layout, const std::vector<GameObject*>& squares) {
    GameObject& game = scene.create("game");
    auto raceOver = std::make_shared<bool>(false);
    for (int seat = 0; seat < layout.pieces; ++seat) {
        GameObject& piece = scene.create("player_" + std::to_string(seat), &game);
        piece.setTag("player");
        // One spacing to the left of square 0, out of its reach: a contact made before the first
        // throw would be ignored.
        piece.setLocalPosition(squarePosition(0) + Vec3{-kSpacing, 0.05f * float(seat), 0});
        piece.addComponent<TriggerArea>(TriggerArea::circle, kPieceRadius);
        piece.addComponent<DemoPiece>(seat, squares, layout.endless, raceOver);
        for (int f = 0; f < layout.figuresPerPiece; ++f) {
            GameObject& fig = scene.create("avatar_" + std::to_string(f), &piece);
            fig.setLocalScale(f == 0 ? 1.0f : 0.0f);
        }
    }
}

void buildDecorations(Scene& scene, const DemoLayout& layout) {
    GameObject& props = scene.create("props");
    for (int i = 0; i < layout.decorations; ++i) {
        GameObject& d = scene.create("decor_" + std::to_string(i), &props);
        // Seven to a row: decoration 9 is column 2, row 1, at (-1, -2.5).
        d.setLocalPosition({float(i % 7) - 3.0f, float(i / 7) * 0.5f - 3.0f, 1});
        if (i < layout.pulsing) d.addComponent<Pulse>();
    }
}

}  // namespace

void buildDemoScene(Scene& scene, const DemoLayout& layout) {
    auto squares = buildSquares(scene, layout.squares);
    buildPieces(scene, layout, squares);
    buildDecorations(scene, layout);
}

}  // namespace scenes
