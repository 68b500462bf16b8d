#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

using namespace engine;
using enginetest::EngineFixture;

using TransformTest = EngineFixture;

namespace {
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(TransformTest, WorldPositionComposesParentScaleAndRotation) {
    GameObject& board = scene->create("board");
    GameObject& piece = scene->create("piece", &board);
    board.setLocalPosition({10, 0, 0});
    board.setLocalScale(2);
    piece.setLocalPosition({1, 1, 0});
    expectNear(piece.position(), {12, 2, 0});

    board.setRotation(0, 90);  // a quarter turn on the screen
    expectNear(piece.position(), {8, 2, 0});

    board.setRotation(180, 0);  // turned about the vertical axis: x is mirrored
    expectNear(piece.position(), {8, 2, 0});
    expectNear(piece.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SettingWorldPositionUnderAScaledParent) {
    GameObject& board = scene->create("board");
    GameObject& piece = scene->create("piece", &board);
    board.setLocalPosition({1, 1, 0});
    board.setLocalScale(0.5f);
    piece.setPosition({3, 2, -1});
    expectNear(piece.position(), {3, 2, -1});
    expectNear(piece.localPosition(), {4, 2, -2});
}

TEST_F(TransformTest, EveryDescendantFollowsWhateverWasReadInBetween) {
    // A piece with figures, one of which has a figure of its own; the placements are read
    // in different orders between the moves, as the renderer and the physics do.
    GameObject& piece = scene->create("piece");
    GameObject& figure = scene->create("figure", &piece);
    GameObject& other = scene->create("other", &piece);
    GameObject& img = scene->create("img", &figure);
    figure.setLocalPosition({0, 1, 0});
    img.setLocalPosition({1, 0, 0});
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) {
        piece.setLocalPosition({x, 0, 0});
        if (x == 2) expectNear(other.position(), {2, 0, 0});  // only one of them read
        if (x != 3) expectNear(img.position(), {x + 1, 1, 0});
    }
    piece.setLocalPosition({5, 0, 0});
    piece.setLocalPosition({6, 0, 0});  // twice with nothing read between
    expectNear(figure.position(), {6, 1, 0});
    expectNear(other.position(), {6, 0, 0});
    expectNear(img.position(), {7, 1, 0});
    GameObject& late = scene->create("late");
    late.setLocalPosition({0, 2, 0});
    expectNear(late.position(), {0, 2, 0});
    late.setParent(&figure);  // a read, clean object joins
    piece.setLocalPosition({7, 0, 0});
    expectNear(late.position(), {7, 3, 0});
}

TEST_F(TransformTest, ReparentingKeepsLocalOrWorldPlacement) {
    GameObject& a = scene->create("a");
    GameObject& b = scene->create("b");
    GameObject& dice = scene->create("dice", &a);
    a.setLocalPosition({5, 0, 0});
    b.setLocalPosition({0, 5, 0});
    b.setLocalScale(2);
    dice.setLocalPosition({1, 0, 0});

    dice.setParent(&b);  // keeps the local placement
    expectNear(dice.position(), {2, 5, 0});
    dice.setParent(&a, /*keepWorld=*/true);
    expectNear(dice.position(), {2, 5, 0});
    expectNear(dice.lossyScale(), {2, 2, 2});  // the size it had under the scaled parent
    EXPECT_EQ(b.children().size(), 0u);
    EXPECT_EQ(a.children().size(), 1u);

    dice.setParent(nullptr);
    EXPECT_EQ(dice.parent(), nullptr);
    EXPECT_EQ(scene->find("/dice"), &dice);
}

TEST_F(TransformTest, RefusesToMakeAnObjectItsOwnAncestor) {
    GameObject& a = scene->create("a");
    GameObject& b = scene->create("b", &a);
    b.setParent(&b);
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, VersionChangesForDescendantsOfAMovedObject) {
    GameObject& a = scene->create("a");
    GameObject& b = scene->create("b", &a);
    GameObject& c = scene->create("c", &b);
    (void)c.position();
    auto before = c.transformVersion();
    a.setLocalPosition({1, 0, 0});
    a.setLocalPosition({2, 0, 0});  // a second change before anyone looked
    EXPECT_NE(c.transformVersion(), before);
    expectNear(c.position(), {2, 0, 0});
    before = c.transformVersion();
    (void)a.position();
    EXPECT_EQ(c.transformVersion(), before) << "reading never counts as a change";
}

TEST_F(TransformTest, ShownInHierarchyFollowsAncestors) {
    GameObject& a = scene->create("a");
    GameObject& b = scene->create("b", &a);
    a.setActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    GameObject& c = scene->create("c", &b);
    EXPECT_FALSE(c.activeInHierarchy()) << "a child made under a hidden parent is hidden";
    a.setActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
    c.setParent(nullptr);
    a.setActive(false);
    EXPECT_TRUE(c.activeInHierarchy());
}

namespace {
// Where everything of a small tree stands: a root, a board under it (turned and scaled), a
// side panel beside the board, and a piece on the board or on the side panel.
struct Placement {
    Vec3 rootScale{1, 1, 1};
    float boardTurn = 30;
    Vec3 boardScale{0.5f, 0.5f, 1};
    Vec3 piecePos{1, 2, 0};
    float pieceTurn = 0;
    Vec3 pieceScale{1, 1, 1};
    bool onSide = false;
};

struct Tree {
    GameObject *root, *board, *side, *piece;

    Tree(Scene& scene, const Placement& p) {
        root = &scene.create("root");
        board = &scene.create("board", root);
        side = &scene.create("side", root);
        side->setLocalPosition({-3, 1, 0});
        side->setLocalScale(3);
        piece = &scene.create("piece", board);
        place(p);
    }
    // The piece moves first, so that it is waiting to be worked out when the rest changes.
    void place(const Placement& p) {
        piece->setLocalPosition(p.piecePos);
        root->setLocalScale(p.rootScale);
        board->setRotation(0, p.boardTurn);
        board->setLocalScale(p.boardScale);
        piece->setRotation(0, p.pieceTurn);
        piece->setLocalScale(p.pieceScale);
        piece->setParent(p.onSide ? side : board);
    }
};

void expectSameBits(const Affine& a, const Affine& b) {
    for (int i = 0; i < 9; ++i) EXPECT_EQ(a.m[i], b.m[i]) << "m[" << i << "]";
    EXPECT_EQ(a.t, b.t);
}
}  // namespace

TEST_F(TransformTest, AMovedObjectIsPlacedAsIfWorkedOutAfresh) {
    // A piece read, then moved, and something else changed before it is read again: its
    // placement must be the one a newly made tree in the same places has, to the bit.
    struct Case {
        const char* what;
        void (*change)(Placement&);
    };
    const Case cases[] = {
        {"only the piece moves", [](Placement&) {}},
        {"the board turns", [](Placement& p) { p.boardTurn = 75; }},
        {"the board is scaled",
         [](Placement& p) {
             p.boardScale = {2, 0.25f, 1};
         }},
        {"the root is scaled",
         [](Placement& p) {
             p.rootScale = {1.5f, 3, 1};
         }},
        {"the piece turns", [](Placement& p) { p.pieceTurn = 45; }},
        {"the piece is mirrored",
         [](Placement& p) {
             p.pieceScale = {-1, 1, 1};
         }},
        {"the piece goes to the side panel", [](Placement& p) { p.onSide = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placement p;
        Tree tree(*scene, p);
        (void)tree.piece->world();
        for (float step : {0.25f, 0.5f}) {  // walks a little, read each time
            p.piecePos.x += step;
            tree.place(p);
            (void)tree.piece->world();
        }
        p.piecePos = {-2.5f, 0.75f, -1};
        c.change(p);
        tree.place(p);
        Tree fresh(*scene, p);
        expectSameBits(tree.piece->world(), fresh.piece->world());
    }
}
