/*
 * Checks how game objects are looked up by name, path, tag and id, and how templates build new
 * ones. Objects come back as pointers, so the tests compare addresses to tell apart objects that
 * share a name. Hidden objects can still be found by name, while objects marked for removal are
 * skipped by name and tag at once, before the frame that deletes them.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

using namespace engine;
using enginetest::EngineFixture;

using FindTest = EngineFixture;

TEST_F(FindTest, FindsByPathWithAndWithoutLeadingSlash) {
    GameObject& game = scene->create("game");
    GameObject& p2 = scene->create("player_2", &game);
    GameObject& other = scene->create("other");
    // A second object of the same name under another parent, so that the lookups below have a
    // wrong answer to give.
    scene->create("player_2", &other);

    EXPECT_EQ(scene->find("/game/player_2"), &p2);
    EXPECT_EQ(scene->find("game/player_2"), &p2);
    // Both objects of this name have a parent, so neither matches a path that begins at a root.
    EXPECT_EQ(scene->find("/player_2"), nullptr) << "a leading slash anchors at a root";
    EXPECT_EQ(scene->find("player_2"), &p2) << "a bare name finds the first made";
    EXPECT_EQ(scene->find("missing"), nullptr);
    EXPECT_EQ(scene->find(""), nullptr);
    EXPECT_EQ(scene->find("/"), nullptr);
}

TEST_F(FindTest, RelativePathMatchesAtAnyDepth) {
    GameObject& canvas = scene->create("Canvas");
    GameObject& ui = scene->create("ui", &canvas);
    GameObject& players = scene->create("players", &ui);
    GameObject& avatar = scene->create("avatar_3", &players);

    EXPECT_EQ(scene->find("/Canvas/ui/players/avatar_3"), &avatar);
    EXPECT_EQ(scene->find("players/avatar_3"), &avatar);
    // The avatar sits under players, which sits under ui; leaving out the middle part must not
    // match.
    EXPECT_EQ(scene->find("ui/avatar_3"), nullptr) << "path parts must be direct parents";
    // This path is relative to the canvas, so it begins with the name of a child and not with
    // Canvas.
    EXPECT_EQ(canvas.findChild("ui/players/avatar_3"), &avatar);
    EXPECT_EQ(avatar.path(), "/Canvas/ui/players/avatar_3");
}

TEST_F(FindTest, FindsHiddenObjectsAndFollowsRenames) {
    GameObject& a = scene->create("a");
    a.setActive(false);
    EXPECT_EQ(scene->find("a"), &a) << "hidden objects are still found by name";
    a.setName("b");
    EXPECT_EQ(scene->find("a"), nullptr);
    EXPECT_EQ(scene->find("b"), &a);
}

TEST_F(FindTest, FindsByTagAndSkipsRemovedObjects) {
    GameObject& w1 = scene->create("waypoint_1");
    GameObject& w2 = scene->create("waypoint_2");
    w1.setTag("waypoint");
    w2.setTag("waypoint");
    EXPECT_EQ(scene->findWithTag("waypoint"), &w1);
    EXPECT_EQ(scene->findAllWithTag("waypoint"), (std::vector<GameObject*>{&w1, &w2}));

    scene->destroy(w1);
    EXPECT_EQ(scene->findWithTag("waypoint"), &w2) << "removal is pending but already invisible";
    EXPECT_EQ(scene->find("waypoint_1"), nullptr);
    // The frame carries out the removal; the other object must keep its tag and its id afterwards.
    frames(1);
    EXPECT_EQ(scene->findAllWithTag("waypoint").size(), 1u);
    EXPECT_EQ(scene->byId(w2.id()), &w2);
}

TEST_F(FindTest, TemplatesMakeFreshTrees) {
    // The builder receives a root that already belongs to a scene and adds to it. It runs for each
    // instance, which is why the two labels differ.
    Template popup{"popup", [](GameObject& root) {
                       root.setTag("popup");
                       root.scene().create("label", &root);
                   }};
    GameObject& parent = scene->create("board");
    GameObject& a = scene->instantiate(popup, Vec3{1, 2, 0}, &parent);
    GameObject& b = scene->instantiate(popup);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_EQ(a.position(), (Vec3{1, 2, 0}));
    ASSERT_NE(a.child("label"), nullptr);
    EXPECT_NE(a.child("label"), b.child("label"));
    EXPECT_EQ(scene->findAllWithTag("popup").size(), 2u);
}
