/*
 * Moves objects with trigger areas about, runs frames and compares the enter lines that their
 * Recorders add to the shared log. Nothing is reported at the moment of a move: contacts show up
 * in the log after the next frames() call. The order of lines is checked as strictly as their
 * presence, since both sides of a contact are told one after the other. Two further tests check
 * how Body2D moves its object.
 */
#include <gtest/gtest.h>

#include "engine/physics/TriggerArea.hpp"
#include "support/EngineFixture.hpp"
#include "support/Recorder.hpp"

using namespace engine;
using namespace enginetest;

namespace {
struct TriggerContactTest : EngineFixture {
    // Two areas of the default radius touch when their centres are less than 1 apart. The Recorder
    // writes under the given name, which the expected lines rely on.
    GameObject& area(const std::string& name, Vec3 at, float radius = 0.5f) {
        GameObject& o = scene->create(name);
        o.setLocalPosition(at);
        o.addComponent<TriggerArea>(TriggerArea::circle, radius);
        o.addComponent<Recorder>(log, name);
        return o;
    }
    // Keeps the log's order and drops other lines, so the tests depend on enters alone.
    std::vector<std::string> enters() const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.find(":enter") != std::string::npos) out.push_back(l);
        return out;
    }
};
}  // namespace

TEST_F(TriggerContactTest, BothSidesHearTheStartOfAnOverlapOnce) {
    GameObject& piece = area("piece", {5, 0, 0});
    area("square", {0, 0, 0});
    frames(1);
    EXPECT_TRUE(enters().empty());
    // The distance of 0.8 is less than the two radii together, 1.0. The three frames that follow
    // show that a lasting overlap is not reported again.
    piece.setLocalPosition({0.8f, 0, 0});
    frames(3);
    EXPECT_EQ(enters(), (std::vector<std::string>{"piece:enter square", "square:enter piece"}));
    piece.setLocalPosition({0.2f, 0, 0});  // still overlapping: no new contact
    frames(1);
    EXPECT_EQ(enters().size(), 2u);
    piece.setLocalPosition({3, 0, 0});
    frames(1);
    piece.setLocalPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(enters().size(), 4u) << "leaving and coming back is a new contact";
}

TEST_F(TriggerContactTest, DisabledAreasAndHiddenObjectsTouchNothing) {
    GameObject& piece = area("piece", {5, 0, 0});
    GameObject& square = area("square", {0, 0, 0});
    frames(1);
    square.getComponent<TriggerArea>()->setEnabled(false);
    piece.setLocalPosition({0, 0, 0});
    frames(1);
    EXPECT_TRUE(enters().empty());
    // Neither object moves in this frame, so enabling the area must by itself be enough for the
    // overlap to be looked for.
    square.getComponent<TriggerArea>()->setEnabled(true);
    frames(1);
    EXPECT_EQ(enters().size(), 2u) << "enabling an area over a piece is a contact";

    // Hiding the piece ends the contact, so showing it in the same place starts a new one with two
    // more lines.
    piece.setActive(false);
    frames(1);
    piece.setActive(true);
    frames(1);
    EXPECT_EQ(enters().size(), 4u);
}

TEST_F(TriggerContactTest, BoxAndCircleUseTheObjectsScaleAndOffset) {
    GameObject& box = scene->create("box");
    box.addComponent<TriggerArea>(TriggerArea::box, Vec2{2, 1}, Vec2{1, 0});  // spans x 0..2
    box.addComponent<Recorder>(log, "box");
    // The piece's left edge is at 2.6 - 0.5 = 2.1, just past the box's right edge at 2.
    GameObject& piece = area("piece", {2.6f, 0, 0}, 0.5f);
    frames(1);
    EXPECT_TRUE(enters().empty());
    // The piece has not moved, but its edge at 2.1 now lies inside 2.4: a change of scale alone
    // must bring the contact.
    box.setLocalScale(1.2f);  // now spans x 0..2.4 and the offset grows to 1.2
    frames(1);
    EXPECT_EQ(enters().size(), 2u);

    // The gap to the corner at (2.4, 0.6) is 0.4 each way, about 0.57 in a straight line and so
    // more than the radius. Comparing bounding boxes alone would wrongly report a contact here.
    piece.setLocalPosition({2.4f + 0.4f, 0.5f * 1.2f + 0.4f, 0});  // near the corner, outside
    frames(1);
    // Now 0.3 each way, about 0.42. The frame spent outside ended the first contact, so this one
    // adds two lines.
    piece.setLocalPosition({2.4f + 0.3f, 0.6f + 0.3f, 0});  // corner within 0.5
    frames(1);
    EXPECT_EQ(enters().size(), 4u);
}

TEST_F(TriggerContactTest, AreasOfOneObjectAndItsMovingChildren) {
    GameObject& piece = area("piece", {0, 0, 0});
    // Shares its centre with the first area, so the two overlap from the start.
    piece.addComponent<TriggerArea>(TriggerArea::circle, 1.0f);  // a second area, same object
    GameObject& holder = scene->create("holder");
    GameObject& child = scene->create("square", &holder);
    child.setLocalPosition({10, 0, 0});
    child.addComponent<TriggerArea>(TriggerArea::circle, 0.5f);
    child.addComponent<Recorder>(log, "square");
    frames(1);
    EXPECT_TRUE(enters().empty()) << "an object's own areas never touch";
    // The child's own local position stays at 10; its place in the scene becomes 0, right on the
    // piece.
    holder.setLocalPosition({-10, 0, 0});  // moving the parent moves the child's area
    frames(1);
    // The square is named first because its area is the one that moved. There is one Recorder on
    // each object, but two pairs of areas, so both lines come twice.
    EXPECT_EQ(enters(), (std::vector<std::string>{"square:enter piece", "piece:enter square",
                                                  "square:enter piece", "piece:enter square"}))
        << "each of the piece's two areas makes its own contact";
}

TEST_F(TriggerContactTest, AWalkTouchesEverySquareInOrder) {
    // Squares 1 unit apart with radius 0.3; the walker moves 0.1 per frame, never skipping.
    for (int i = 0; i < 6; ++i) area("w" + std::to_string(i), {float(i), 0, 0}, 0.3f);
    GameObject& piece = area("piece", {-1, 0, 0}, 0.05f);
    frames(1);
    // The way from -1 to 5 takes 60 steps of 0.1; the other frames are spare. Contact begins at a
    // distance of 0.35, so no step can jump over a square.
    for (int f = 0; f < 70; ++f) {
        piece.setLocalPosition(moveTowards(piece.localPosition(), {5, 0, 0}, 0.1f));
        frames(1);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        // the moved area (the piece) hears first
        expected.push_back("piece:enter w" + std::to_string(i));
        expected.push_back("w" + std::to_string(i) + ":enter piece");
    }
    EXPECT_EQ(enters(), expected);
}

TEST_F(TriggerContactTest, ContactsFoundInOneStepComeInTheOrderTheAreasWereAdded) {
    // The grid meets the western square first; the eastern one was added first.
    area("east", {0.3f, 0.1f, 0}, 0.1f);
    area("west", {-0.3f, 0.1f, 0}, 0.1f);
    GameObject& piece = area("piece", {5, 0, 0}, 0.4f);
    frames(1);
    // Both squares are about 0.3 away, within the summed radii of 0.5, so both contacts are found
    // in the same frame.
    piece.setLocalPosition({0, 0.1f, 0});
    frames(1);
    EXPECT_EQ(enters(), (std::vector<std::string>{"piece:enter east", "east:enter piece",
                                                  "piece:enter west", "west:enter piece"}));
}

TEST_F(TriggerContactTest, AnAreaIsFoundInTheCellsItMovedIntoAndNotInThoseItLeft) {
    // A box wider than a grid cell moves by less than its width: the piece must meet it where
    // it is now, and not where it was.
    GameObject& wall = scene->create("wall");
    wall.setLocalPosition({0.25f, 0.25f, 0});
    wall.addComponent<TriggerArea>(TriggerArea::box, Vec2{1.2f, 0.4f});  // x -0.35..0.85
    wall.addComponent<Recorder>(log, "wall");
    GameObject& piece = area("piece", {5, 0.25f, 0}, 0.1f);
    frames(1);
    // With half-unit cells the wall goes from columns -1..1 to 0..2. Column -1 has to forget it
    // and column 2 has to learn of it, while the two between are kept.
    wall.setLocalPosition({0.75f, 0.25f, 0});  // x 0.15..1.35
    frames(1);
    // The piece covers -0.4..-0.2, which overlaps the old extent but ends short of the new left
    // edge at 0.15.
    piece.setLocalPosition({-0.3f, 0.25f, 0});  // where the wall was only
    frames(1);
    EXPECT_TRUE(enters().empty());
    // The piece covers 1.2..1.4: past the old right edge at 0.85, inside the new one at 1.35.
    piece.setLocalPosition({1.3f, 0.25f, 0});  // where the wall is only
    frames(1);
    EXPECT_EQ(enters(), (std::vector<std::string>{"piece:enter wall", "wall:enter piece"}));
}

TEST_F(TriggerContactTest, MoversPastTheMovingLimitMeetTheStillAreasAndEachOther) {
    // More walkers than are kept aside from the grid: some walk in the grid, the rest outside.
    constexpr int kWalkers = 20;
    constexpr int kSquares = 3;
    auto square = [](int row, int k) {
        return "r" + std::to_string(row) + "s" + std::to_string(k);
    };
    auto walker = [](int row) { return "w" + std::to_string(row); };
    // Rows are 2 units apart, far more than the radii, so a walker meets the squares of its own
    // row and no others.
    for (int row = 0; row < kWalkers; ++row)
        for (int k = 0; k < kSquares; ++k) area(square(row, k), {float(k), 2.0f * row, 0}, 0.3f);
    std::vector<GameObject*> walkers;
    for (int row = 0; row < kWalkers; ++row)
        walkers.push_back(&area(walker(row), {-1, 2.0f * row, 0}, 0.05f));
    frames(1);
    // 40 steps of 0.1 take each walker from -1 to 3, past the last square at 2.
    for (int f = 0; f < 40; ++f) {
        for (GameObject* w : walkers)
            w->setLocalPosition(
                moveTowards(w->localPosition(), {3, w->localPosition().y, 0}, 0.1f));
        frames(1);
    }
    std::vector<std::string> expected;
    // The walkers go in step and reach column k in the same frame. Hence the column is the outer
    // loop and the rows follow in the order they were added, whichever way a walker's area is
    // kept.
    for (int k = 0; k < kSquares; ++k)
        for (int row = 0; row < kWalkers; ++row) {
            expected.push_back(walker(row) + ":enter " + square(row, k));
            expected.push_back(square(row, k) + ":enter " + walker(row));
        }
    ASSERT_EQ(enters(), expected);

    log.clear();
    // Two pairs meet far from the squares and from each other. Both partners move in this frame,
    // and the one added first hears first.
    walkers[0]->setLocalPosition({-20, -20, 0});
    walkers[kWalkers - 1]->setLocalPosition({-20, -20, 0});
    walkers[1]->setLocalPosition({20, -20, 0});
    walkers[2]->setLocalPosition({20, -20, 0});
    frames(1);
    EXPECT_EQ(enters(), (std::vector<std::string>{"w0:enter w19", "w19:enter w0", "w1:enter w2",
                                                  "w2:enter w1"}));

    log.clear();
    scene->destroy(*walkers[1]);
    // Lets the destruction take effect before a new area is added.
    frames(1);
    area("late", {20, -20, 0}, 0.05f);  // takes the freed place
    frames(1);
    EXPECT_EQ(enters(), (std::vector<std::string>{"late:enter w2", "w2:enter late"}));
}

TEST_F(TriggerContactTest, BodyVelocityMovesItsObjectOnGameTime) {
    GameObject& bat = scene->create("bat");
    // Sixty frames make one second of game time, so a velocity of 1.3 carries the object 1.3
    // units.
    auto& body = bat.addComponent<Body2D>();
    body.velocity = {1.3f, 1.3f};
    frames(60);
    EXPECT_NEAR(bat.position().x, 1.3f, 1e-3f);
    EXPECT_NEAR(bat.position().y, 1.3f, 1e-3f);
    // With game time standing still the velocity remains set, but the object must stay where it
    // is.
    engine.time().setTimeScale(0);
    frames(60);
    EXPECT_NEAR(bat.position().x, 1.3f, 1e-3f);
}

TEST_F(TriggerContactTest, ABodyUnderAMovedScaledTurnedParentMovesAsIfItsPositionWereStepped) {
    // The physics reads a body's position its own way; the bits must be those of position().
    auto heldAt = [&](const std::string& name) -> GameObject& {
        GameObject& holder = scene->create(name + "Holder");
        holder.setLocalPosition({4, -2, 0});
        holder.setLocalScale(2);
        holder.setRotation(20, 33);
        GameObject& held = scene->create(name, &holder);
        held.setLocalPosition({1, 0.5f, 0.7f});
        return held;
    };
    // Twins under equal parents: one is moved by its Body2D, the other by hand through
    // setPosition().
    GameObject& flown = heldAt("flown");
    GameObject& stepped = heldAt("stepped");
    const Vec2 velocity{1.3f, -0.4f};
    flown.addComponent<Body2D>().velocity = velocity;
    const Vec3 start = flown.position();
    for (int f = 0; f < 60; ++f) {
        frames(1);
        // Read after the frame, so the hand-made step uses the same time step that the body has
        // just used.
        const float dt = engine.time().deltaTime();
        const Vec3 p = stepped.position();
        stepped.setPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    }
    // Compared exactly, not nearly: a change in the order of the float operations can be enough to
    // fail this.
    EXPECT_EQ(flown.localPosition().x, stepped.localPosition().x);
    EXPECT_EQ(flown.localPosition().y, stepped.localPosition().y);
    EXPECT_EQ(flown.localPosition().z, stepped.localPosition().z);
    EXPECT_NEAR(flown.position().x - start.x, 1.3f, 1e-3f) << "in scene units";
    EXPECT_NEAR(flown.position().y - start.y, -0.4f, 1e-3f);
}

TEST_F(TriggerContactTest, RemovingAnAreaInItsOwnContactIsSafe) {
    // Destroys its object from inside the contact callback, while the contact is still being
    // reported to the two sides.
    struct SelfRemover : Component {
        void onTriggerEnter(GameObject&) override { scene().destroy(gameObject()); }
    };
    GameObject& snowball = area("snowball", {5, 0, 0});
    snowball.addComponent<SelfRemover>();
    GameObject& target = area("target", {0, 0, 0});
    frames(1);
    snowball.setLocalPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(scene->find("snowball"), nullptr);
    // Just the target's area is left: the snowball's has gone from the physics, not merely from
    // the scene.
    EXPECT_EQ(scene->physics().areaCount(), 1u);
    // Stirs the target where the snowball was. The count stays at the two lines of the first
    // contact, so nothing stale is met.
    target.setLocalPosition({0.1f, 0, 0});
    frames(1);
    EXPECT_EQ(enters().size(), 2u);
}
