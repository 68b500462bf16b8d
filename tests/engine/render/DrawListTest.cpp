/*
 * Builds small scenes and checks the draw list made from them: what is drawn, in which order,
 * where and how. Each test sets up objects through the fixture's helpers, runs frames first if
 * input or animation matters, then calls buildDrawList and reads the result. World pictures and
 * canvas elements land in separate lists with their own ordering. State art and input are optional
 * arguments, passed as null where a test doesn't need them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/StateArt.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using enginetest::EngineFixture;

namespace {
// Holds the list the tests fill. One test builds into it several times and expects only the newest
// contents, so a build must replace what was there.
struct DrawListTest : EngineFixture {
    DrawList list;

    // Returns the renderer so that a caller can go on to disable it, or reach its object to move
    // or scale it, in the same statement.
    SpriteRenderer& picture(const std::string& name, const std::string& path, int order = 0,
                            GameObject* parent = nullptr) {
        GameObject& o = scene->create(name, parent);
        auto& sr = o.addComponent<SpriteRenderer>();
        sr.sprite = {path};
        sr.order = order;
        return sr;
    }
    // Reads the names in drawing order. It dereferences picture without a check, so it relies on
    // each world item having one.
    std::vector<std::string> worldPictures() const {
        std::vector<std::string> out;
        for (const auto& item : list.world) out.push_back(*item.picture);
        return out;
    }
    // With the anchors left alone, the position is the offset of the element's centre from its
    // parent's centre, with y growing upwards.
    GameObject& element(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
        GameObject& o = scene->create(name, parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(at);
        return o;
    }
    // Gives the object a controller with a single state, so it stays in that state however many
    // frames run.
    Animator& animate(GameObject& o, const std::string& state, float length) {
        auto& a = o.addComponent<Animator>();
        a.setController(std::make_shared<const AnimatorController>(
            AnimatorController{state, {{state, length, "", true}}, {}, {}}));
        return a;
    }
};
}  // namespace

TEST_F(DrawListTest, WorldPicturesGoByOrderThenFarToNearThenAsMade) {
    GameObject& cam = scene->create("Main Camera");
    cam.setTag("MainCamera");
    cam.setLocalPosition({1, 2, -10});
    cam.addComponent<Camera>().orthographicSize = 6.4f;
    // Made first but expected last, so creation order alone can't pass the test.
    picture("late", "late", 5);
    // The camera sits at z -10, so z 3 is farther away than z -1 and is drawn earlier, with the
    // nearer picture over it.
    picture("far", "far", 0).gameObject().setLocalPosition({0, 0, 3});
    picture("near", "near", 0).gameObject().setLocalPosition({0, 0, -1});
    picture("background", "background", -100);
    // These two tie on both order and depth, which leaves creation order to decide.
    picture("sameA", "sameA", 2);
    picture("sameB", "sameB", 2);

    buildDrawList(*scene, nullptr, nullptr, list);
    EXPECT_EQ(worldPictures(),
              (std::vector<std::string>{"background", "far", "near", "sameA", "sameB", "late"}));
    EXPECT_EQ(list.cameraCentre, (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(list.cameraHalfHeight, 6.4f);
}

TEST_F(DrawListTest, OnlyWhatIsShownIsDrawn) {
    GameObject& hidden = scene->create("hidden");
    // The child stays active itself and must vanish only because its parent is inactive.
    picture("underHidden", "underHidden", 0, &hidden);
    hidden.setActive(false);
    picture("disabled", "disabled").setEnabled(false);
    picture("noScale", "noScale").gameObject().setLocalScale(0);  // a figure not chosen
    picture("none", "");
    picture("shown", "shown");
    buildDrawList(*scene, nullptr, nullptr, list);
    EXPECT_EQ(worldPictures(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawListTest, PlacementFollowsTheWorldTransform) {
    GameObject& parent = scene->create("parent");
    parent.setLocalPosition({2, 1, 0});
    parent.setLocalScale(Vec3{2, 3, 1});
    // The parent's scale applies to the offset too: x is 2 + 0.5 * 2 = 3. The picture is one unit
    // square before scaling, so it becomes 2 by 3.
    picture("child", "child", 0, &parent).gameObject().setLocalPosition({0.5f, 0, 0});
    GameObject& facing = scene->create("facing");
    facing.setRotation(180, 0);  // turned about the vertical axis: seen from behind
    facing.addComponent<SpriteRenderer>().sprite = {"facing"};
    GameObject& turned = scene->create("turned");
    turned.setRotation(0, 90);
    turned.addComponent<SpriteRenderer>().sprite = {"turned"};

    buildDrawList(*scene, nullptr, nullptr, list);
    ASSERT_EQ(list.world.size(), 3u);
    // The three pictures share the same order and depth, so the indexes follow the order in which
    // they were made.
    const DrawItem& child = list.world[0];
    EXPECT_NEAR(child.centre.x, 3, 1e-5);
    EXPECT_NEAR(child.centre.y, 1, 1e-5);
    EXPECT_NEAR(child.size.x, 2, 1e-5);
    EXPECT_NEAR(child.size.y, 3, 1e-5);
    EXPECT_FALSE(child.flipX);
    EXPECT_TRUE(list.world[1].flipX) << "half a turn about the vertical axis mirrors it";
    // The width stays positive, since the mirroring is carried by flipX and not by a negative
    // size.
    EXPECT_NEAR(list.world[1].size.x, 1, 1e-5);
    EXPECT_NEAR(list.world[2].degrees, 90, 1e-3);
}

TEST_F(DrawListTest, CanvasElementsDrawInTheirRectanglesInHierarchyOrder) {
    GameObject& canvas = scene->create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& panel = element("panel", &canvas, {100, -200}, {200, 100});
    panel.addComponent<Image>().sprite = {"panel"};
    // The scale also reaches the children: bar's offset of -40 becomes -20, which puts its centre
    // at -200 - 20 = -220.
    panel.setLocalScale(0.5f);
    GameObject& bar = element("bar", &panel, {0, -40}, {180, 10});
    auto& fill = bar.addComponent<Image>();
    fill.sprite = {"bar"};
    fill.setFillAmount(0.25f);
    GameObject& name = element("name", &panel, {0, 20}, {160, 30});
    name.addComponent<Text>("Ana").fontSize = 22;
    GameObject& button = element("button", &canvas, {0, 0}, {64, 64});
    button.addComponent<Image>().sprite = {"button"};
    button.addComponent<Button>();

    // The point is the middle of the button and lies outside the panel, which covers x 50 to 150
    // and y -225 to -175. The press comes before the frame so that the frame can take it in.
    engine.input().pointerDown({0, 0});  // held down: drawn pressed
    frames(1);
    buildDrawList(*scene, nullptr, &engine.input(), list);
    // A parent comes before its children, and a whole branch before the next sibling: panel, bar,
    // name, button.
    ASSERT_EQ(list.canvas.size(), 4u);
    EXPECT_EQ(*list.canvas[0].picture, "panel");
    EXPECT_EQ(list.canvas[0].centre, (Vec2{100, -200}));
    EXPECT_EQ(list.canvas[0].size, (Vec2{100, 50})) << "scaled by half";
    EXPECT_EQ(*list.canvas[1].picture, "bar");
    EXPECT_FLOAT_EQ(list.canvas[1].fill, 0.25f);
    EXPECT_EQ(list.canvas[1].centre, (Vec2{100, -220}));
    ASSERT_NE(list.canvas[2].text, nullptr);
    EXPECT_EQ(list.canvas[2].text->text, "Ana");
    EXPECT_FLOAT_EQ(list.canvas[2].textScale, 0.5f) << "the text shrinks with its panel";
    EXPECT_EQ(*list.canvas[3].picture, "button");
    EXPECT_LT(list.canvas[3].color.r, 1) << "the pressed button is drawn darker";
    EXPECT_FLOAT_EQ(list.canvas[0].color.r, 1);
    EXPECT_TRUE(list.world.empty()) << "canvas elements are not world pictures";
}

TEST_F(DrawListTest, AMaskClipsWhatIsBelowItAndATurnedPictureShowsMirrored) {
    GameObject& canvas = scene->create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& window = element("window", &canvas, {0, 100}, {200, 100});
    window.addComponent<Image>().sprite = {"window"};
    window.addComponent<RectMask>();
    GameObject& inner = element("inner", &window, {0, 0}, {100, 40});
    // The window covers x -100 to 100 and y 50 to 150, the inner mask x -50 to 50 and y 80 to 120.
    // The inner one lies wholly inside, so the overlap equals it.
    inner.addComponent<RectMask>();  // a mask inside a mask: the overlap of the two
    // Reaches from y -80 to 220, well past both masks, yet its item is still listed and only
    // carries the clip rectangle.
    GameObject& lines = element("lines", &inner, {0, -30}, {100, 300});
    lines.addComponent<Text>("a\nb").fontSize = 20;
    GameObject& balloon = element("balloon", &canvas, {0, -200}, {160, 80});
    balloon.setRotation(180, 0);
    GameObject& picture = element("picture", &balloon, {0, 0}, {160, 80});
    picture.addComponent<Image>().sprite = {"balloon"};
    // An image and a text on one object give two items, image first. Inner and balloon have
    // neither and add none, which makes four in total.
    picture.addComponent<Text>("hi");

    buildDrawList(*scene, nullptr, nullptr, list);
    ASSERT_EQ(list.canvas.size(), 4u);
    EXPECT_FALSE(list.canvas[0].clipped) << "the mask itself is drawn whole";
    ASSERT_TRUE(list.canvas[1].clipped);
    EXPECT_EQ(list.canvas[1].clip, (Rect{{-50, 80}, {50, 120}}));
    EXPECT_FALSE(list.canvas[2].clipped) << "outside the masked element nothing is clipped";
    EXPECT_TRUE(list.canvas[2].flipX) << "turned half about the vertical axis";
    EXPECT_FALSE(list.canvas[3].flipX) << "its text still reads left to right";
    EXPECT_FALSE(list.canvas[0].flipX);
}

// A wheel turning on the screen: drawn turned at its own size, not stretched over the box
// that holds it turned; what sits on it turns with it.
TEST_F(DrawListTest, ACanvasElementTurnedOnTheScreenIsDrawnTurnedAtItsOwnSize) {
    GameObject& canvas = scene->create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& wheel = element("wheel", &canvas, {0, 100}, {200, 100});
    wheel.addComponent<Image>().sprite = {"wheel"};
    // The upright box around the turned wheel would be about 223 wide (200 * cos 30 + 100 * sin
    // 30), so a width of 200 shows that the element's own size is used.
    wheel.setRotation(0, 30);
    GameObject& mark = element("mark", &wheel, {100, 0}, {20, 10});
    mark.addComponent<Image>().sprite = {"mark"};

    buildDrawList(*scene, nullptr, nullptr, list);
    ASSERT_EQ(list.canvas.size(), 2u);
    const DrawItem& w = list.canvas[0];
    EXPECT_NEAR(w.centre.x, 0, 1e-3);
    EXPECT_NEAR(w.centre.y, 100, 1e-3);
    EXPECT_NEAR(w.size.x, 200, 1e-3);
    EXPECT_NEAR(w.size.y, 100, 1e-3);
    EXPECT_NEAR(w.degrees, 30, 1e-3) << "counter-clockwise, as the turn";
    const DrawItem& m = list.canvas[1];
    // The mark's offset of 100 turns with the wheel, which puts it near (86.6, 150). Dividing by
    // 57.2957795 converts degrees to radians.
    EXPECT_NEAR(m.centre.x, 100 * std::cos(30 / 57.2957795f), 1e-3);
    EXPECT_NEAR(m.centre.y, 100 + 100 * std::sin(30 / 57.2957795f), 1e-3);
    EXPECT_NEAR(m.size.x, 20, 1e-3);
    EXPECT_NEAR(m.degrees, 30, 1e-3);
}

TEST_F(DrawListTest, AnimatorStatesShowTheirFramesHideAndMoveWhatIsBelow) {
    std::string error;
    // A key is either a state name alone or a picture path and a state joined by #, which ties the
    // entry to that picture.
    auto art = StateArt::parse(R"({"states": {
        "walk": {"motion": "hop"},
        "iceEnd": {"frames": ["ice/0"]},
        "Textures/monster#hidden": {"hide": true},
        "roll": {"frames": ["roll/0", "roll/1"]}
    }})",
                               &error);
    ASSERT_TRUE(art) << error;
    GameObject& piece = scene->create("piece");
    animate(piece, "walk", 0.4f);
    picture("figure", "figure", 5, &piece);
    // The ice has no renderer of its own, so its picture can come only from the frames of its
    // state.
    animate(scene->create("ice", &piece), "iceEnd", 1);
    SpriteRenderer& monster = picture("monster", "Textures/monster");
    animate(monster.gameObject(), "hidden", 1);
    picture("eye", "eye", 0, &monster.gameObject());
    GameObject& canvas = scene->create("Canvas");
    canvas.addComponent<Canvas>();
    // The die has no Image either. Its two frames share 0.8 s, so each shows for 0.4 s.
    animate(element("die", &canvas, {0, -300}, {90, 90}), "roll", 0.8f);

    frames(6);  // 0.1 s into the walk: a quarter of its cycle, the top of a hop
    buildDrawList(*scene, &*art, nullptr, list);
    EXPECT_EQ(worldPictures(), (std::vector<std::string>{"eye", "figure", "ice/0"}))
        << "the hidden monster's own picture is gone, not its children's";
    EXPECT_GT(list.world[1].centre.y, 0.05f) << "the figure hops with its walking piece";
    EXPECT_GT(list.world[2].centre.y, 0.05f) << "and so does the ice on it";
    ASSERT_EQ(list.canvas.size(), 1u);
    EXPECT_EQ(*list.canvas[0].picture, "roll/0") << "a canvas element shows frames in its box";
    EXPECT_EQ(list.canvas[0].size, (Vec2{90, 90}));
    // Brings the total to 30 frames, or 0.5 s, which is past the die's change of frame at 0.4 s.
    frames(24);
    buildDrawList(*scene, &*art, nullptr, list);
    EXPECT_EQ(*list.canvas[0].picture, "roll/1");

    // The same scene with no art: the monster shows again because nothing hides it now, and the
    // ice disappears because it has no picture of its own.
    buildDrawList(*scene, nullptr, nullptr, list);
    EXPECT_EQ(worldPictures(), (std::vector<std::string>{"Textures/monster", "eye", "figure"}))
        << "without art every object shows its own picture, still";
}
