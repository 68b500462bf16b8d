// A device that learns it sits at seat 1, 2 or 3 turns the seat panels, the waiting room and
// the balloons so that its own seat stands at the bottom.

#include "engine/ui/RectTransform.hpp"
#include "support/MatchFixture.hpp"

using namespace gametest;
using nlohmann::json;

namespace {
// Each test gets a fresh match, already started and one frame old, and then calls SetupGameOppnent
// itself. The helpers take seat numbers from 0 to 3 and return references into the running scene.
struct SeatPanelsTest : ::testing::Test {
    Match m;
    void SetUp() override {
        m.start(json{{"scene", "GameScene_0"}});
        m.engine.step(kFrame);
    }
    game::Manager& mgr() { return m.manager(); }
    // The component is dereferenced unchecked, so the object passed in must have a RectTransform.
    static engine::RectTransform& rt(engine::GameObject* o) {
        return *o->getComponent<engine::RectTransform>();
    }
    engine::RectTransform& panel(int s) { return rt(mgr().avatarUi[static_cast<std::size_t>(s)]); }
    engine::GameObject& balloon(int s) { return *mgr().Chatballon[static_cast<std::size_t>(s)]; }
    engine::GameObject& slot(int s) { return *mgr().waitavatarUi[static_cast<std::size_t>(s)]; }
};

using engine::Vec2;
}  // namespace

TEST_F(SeatPanelsTest, AtSeatTwoSeatThreeStandsTopLeftAndTheOwnPanelAtTheBottom) {
    // Myturn has to be set before the call, which lays out the panels from it. It is static and
    // not part of the fixture, so each test here sets its own value.
    game::Server::Myturn = 2;
    mgr().SetupGameOppnent();

    // `anchors` is compared with both anchorMin and anchorMax: the panel hangs from a single point
    // of its parent, and `panel` is the offset from that point.
    struct Expected {
        int seat;
        Vec2 anchors, panel;
        float scale;
        Vec2 slot, balloon;
    };
    // The opponents stand from left to right in the order they follow the own seat, wrapping after
    // 3: for seat 2 that is 3, 0 and 1. The own panel hangs from the bottom edge at full size.
    for (const Expected& e : {Expected{3, {0.5f, 1}, {-235, -55}, 0.75f, {-170, 170}, {37, -70}},
                              Expected{0, {0.5f, 1}, {0, -55}, 0.75f, {0, 225}, {37, -70}},
                              Expected{1, {0.5f, 1}, {235, -55}, 0.75f, {170, 170}, {37, -70}},
                              Expected{2, {0.5f, 0}, {0, 150}, 1.0f, {-20, -280}, {-64, 45}}}) {
        SCOPED_TRACE(e.seat);
        EXPECT_EQ(panel(e.seat).anchorMin(), e.anchors);
        EXPECT_EQ(panel(e.seat).anchorMax(), e.anchors);
        EXPECT_EQ(panel(e.seat).anchoredPosition(), e.panel);
        const engine::Vec3 scale = mgr().avatarUi[static_cast<std::size_t>(e.seat)]->localScale();
        EXPECT_FLOAT_EQ(scale.x, e.scale);
        EXPECT_FLOAT_EQ(scale.y, e.scale);
        EXPECT_EQ(rt(&slot(e.seat)).anchoredPosition(), e.slot);
        EXPECT_EQ(rt(&balloon(e.seat)).anchoredPosition(), e.balloon);
    }
    // Indexed by seat, not by place on the screen, so the full scale is at index 2.
    EXPECT_EQ(mgr().initscale, (std::array<float, 4>{0.75f, 0.75f, 1.0f, 0.75f}));
    EXPECT_EQ(slot(2).localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(slot(0).localScale(), (engine::Vec3{0.75f, 0.75f, 1}));

    // The own balloon opens the other way, its picture mirrored; seat 0's is an opponent's.
    EXPECT_EQ(rt(&balloon(2)).pivot(), (Vec2{1, 0}));
    EXPECT_EQ(balloon(2).child("ballonimage")->rotationY(), 180);
    EXPECT_EQ(rt(balloon(2).child("ballonimage")).anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(rt(balloon(2).child("Image")).anchoredPosition(), (Vec2{0, 20}));
    EXPECT_EQ(rt(balloon(2).child("Text")).anchoredPosition(), (Vec2{0, 20}));
    EXPECT_EQ(rt(&balloon(0)).pivot(), (Vec2{0, 0}));
    EXPECT_EQ(balloon(0).child("ballonimage")->rotationY(), 0);
    EXPECT_EQ(rt(balloon(0).child("ballonimage")).anchoredPosition(), (Vec2{-76, 0}));
    EXPECT_EQ(rt(balloon(0).child("Image")).anchoredPosition(), (Vec2{-73, 20}));
    EXPECT_EQ(rt(balloon(0).child("Text")).anchoredPosition(), (Vec2{-73, 15}));

    // Our scene places an opponent's balloon from its panel's bottom edge, the local one's from
    // the centre; the corner buttons step below the opponents' row.
    EXPECT_EQ(rt(&balloon(2)).anchorMin(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rt(&balloon(0)).anchorMin(), (Vec2{0.5f, 0}));
    EXPECT_EQ(rt(&balloon(3)).anchorMin(), (Vec2{0.5f, 0}));
    // The group's parent is the button to measure, not the group itself.
    for (const engine::GameObject* corner : {mgr().btnzoom, mgr().btnMrnuGroup->parent()}) {
        // The cast only satisfies the helper's parameter type; the rectangle is just read. Canvas
        // rectangles are used because the buttons and panels need not share a parent.
        const engine::Rect button = rt(const_cast<engine::GameObject*>(corner)).canvasRect();
        for (int s = 0; s < 4; ++s) {
            const engine::Rect p = panel(s).canvasRect();
            // Two rectangles are apart if a gap separates them on at least one axis. The
            // comparisons are strict, so edges that merely touch fail.
            EXPECT_TRUE(p.max.x < button.min.x || p.min.x > button.max.x ||
                        p.max.y < button.min.y || p.min.y > button.max.y)
                << "seat " << s << "'s panel under a corner button";
        }
    }

    EXPECT_EQ(rt(&mgr().dice->gameObject()).anchoredPosition(), (Vec2{0, -150}));
    EXPECT_FLOAT_EQ(mgr().dice->gameObject().localScale().x, 0.7f);
    EXPECT_EQ(mgr().yourcolor->text, "Green");
    EXPECT_EQ(mgr().yourcolor->color, (engine::Color{11.0f / 255, 1, 0, 1}));
}

TEST_F(SeatPanelsTest, EverySeatGetsItsColourAndRestingScales) {
    struct Case {
        int seat;
        const char* word;
        engine::Color colour;
        std::array<float, 4> scales;
    };
    // Both cases run on the same match, so the layout for seat 3 is applied on top of the one for
    // seat 1 and has to undo what that one changed.
    for (const Case& c : {Case{1, "blue", {31.0f / 255, 0, 1, 1}, {0.75f, 1, 0.75f, 0.75f}},
                          Case{3, "Yellow", {1, 248.0f / 255, 0, 1}, {0.75f, 0.75f, 0.75f, 1}}}) {
        game::Server::Myturn = c.seat;
        mgr().SetupGameOppnent();
        EXPECT_EQ(mgr().yourcolor->text, c.word);
        EXPECT_EQ(mgr().yourcolor->color, c.colour);
        EXPECT_EQ(mgr().initscale, c.scales);
        EXPECT_EQ(panel(c.seat).anchoredPosition(), (Vec2{0, 150})) << c.seat;
        EXPECT_EQ(balloon(c.seat).child("ballonimage")->rotationY(), 180);
    }
    // Seat 1's balloon was mirrored in the first case and must be turned back by the second call.
    EXPECT_EQ(balloon(1).child("ballonimage")->rotationY(), 0) << "seat 1 is an opponent again";
}

TEST_F(SeatPanelsTest, AtSeatZeroTheSceneLayoutStays) {
    // Read before the call, so the comparison below is with the scene's own layout and not with a
    // fixed number.
    const Vec2 before = panel(1).anchoredPosition();
    game::Server::Myturn = 0;
    mgr().SetupGameOppnent();
    // The opponents rest at 0.7 here, not at the 0.75 they get when the panels are turned.
    EXPECT_EQ(mgr().initscale, (std::array<float, 4>{1.0f, 0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(panel(1).anchoredPosition(), before);
    EXPECT_EQ(balloon(0).child("ballonimage")->rotationY(), 0);
}
