/*
 * Checks the popup that shows a sign and a digit, rises and then removes itself. The fixture lays
 * out the picture list and two child renderers, Set picks a picture for each, and the tests then
 * run time past the two seconds it lives. Pictures come from one shared list: the signs at 0 and
 * 1, the digits after them.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/Prize.hpp"
#include "support/PropsFixture.hpp"

using namespace game;
using presentationtest::PropsFixture;

namespace {

// A popup as the seats' template builds it: the sign and the digit on two children.
struct PrizeTest : PropsFixture {
    engine::GameObject& popup = scene->create("prize");
    prize& p = popup.addComponent<prize>();

    PrizeTest() {
        p.number = {engine::Sprite{"Textures/prize/plus"}, engine::Sprite{"Textures/prize/minus"}};
        // The digit n lands at number[n + 2], behind the two signs.
        for (int n = 0; n <= 6; ++n)
            p.number.push_back(engine::Sprite{"Textures/prize/" + std::to_string(n)});
        p.prizeSing = &scene->create("sign", &popup).addComponent<engine::SpriteRenderer>();
        p.prizenum = &scene->create("num", &popup).addComponent<engine::SpriteRenderer>();
        popup.setPosition({1, 2, 0});
    }
};

}  // namespace

TEST_F(PrizeTest, MinusThreeShowsTheMinusSignAndTheThreeRisesAndGoesAfterTwoSeconds) {
    p.Set(1, 3);
    EXPECT_EQ(p.prizeSing->sprite.path, "Textures/prize/minus");
    // The digit 3 sits at index 3 + 2 = 5.
    EXPECT_EQ(p.prizenum->sprite, p.number[5]);

    const auto id = popup.id();
    seconds(1.0);
    EXPECT_NEAR(popup.position().y, 3.0f, 0.02f) << "one unit per second";
    EXPECT_FLOAT_EQ(popup.position().x, 1.0f);
    seconds(0.9);
    EXPECT_TRUE(alive(id));
    seconds(0.2);
    EXPECT_FALSE(alive(id));
    EXPECT_EQ(scene->find("sign"), nullptr) << "the pictures go with it";
}

TEST_F(PrizeTest, PlusSignUsesTheFirstPicture) {
    p.Set(0, 6);
    EXPECT_EQ(p.prizeSing->sprite.path, "Textures/prize/plus");
    EXPECT_EQ(p.prizenum->sprite.path, "Textures/prize/6");
}

TEST_F(PrizeTest, PicturesTheListLacksShowNothing) {
    // Old pictures go in first, so that an empty sprite afterwards proves Set cleared it.
    p.prizeSing->sprite = engine::Sprite{"Textures/prize/old"};
    p.prizenum->sprite = engine::Sprite{"Textures/prize/old"};
    p.Set(-1, 7);  // the list ends at number[8], the picture of 6
    EXPECT_FALSE(p.prizeSing->sprite);
    EXPECT_FALSE(p.prizenum->sprite);
    // The sign is a plain index, so 2 shows the entry after the signs, the digit 0. The digit -3
    // gives index -1, which shows nothing.
    p.Set(2, -3);
    EXPECT_EQ(p.prizeSing->sprite.path, "Textures/prize/0");
    EXPECT_FALSE(p.prizenum->sprite);
}

TEST_F(PrizeTest, PopupWithoutPicturesStillGoesAway) {
    // Set has to cope with missing renderers and an empty list, and the removal must not depend on
    // them.
    p.prizeSing = nullptr;
    p.prizenum = nullptr;
    p.number.clear();
    p.Set(1, 3);
    const auto id = popup.id();
    seconds(2.1);
    EXPECT_FALSE(alive(id));
}
