// The profile panel shows the profile: one avatar picture, the dice face and the counts, and
// an out-of-range stored avatar or dice face shows item 0.

#include "ProfileDialogsScene.hpp"
#include "engine/ui/Image.hpp"

namespace menutest {

using ProfilePanel = ProfileDialogsScene;

TEST_F(ProfilePanel, ThePanelShowsTheStoredAvatarDiceAndCounts) {
    // The pairs sit on the edges of both ranges: avatar 17 and dice 8 are the last that show as
    // stored, while 18 and 9 are one past the end and, like the negative ones, fall back to 0.
    const struct {
        int avatar, dice, shownAvatar, shownDice;
    } cases[] = {{3, 2, 3, 2}, {17, 8, 17, 8}, {18, 9, 0, 0}, {-1, -4, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        // The profile is filled before the menu opens, and each round opens it anew, so no round
        // sees the pictures of the one before.
        game::playerinfo::setAvatar(c.avatar);
        game::playerinfo::setDice(c.dice);
        game::playerinfo::setWinCount(7);
        game::playerinfo::setLoseCount(2);
        game::playerinfo::setUsername("Sara");
        openOn(game::MainMenu::kProfilePanel);
        // Counting the visible pictures catches a second avatar left on, which a check of the
        // expected one alone would miss.
        int shownCount = 0;
        for (int i = 0; i < game::MainMenu::kAvatarCount; ++i)
            if (shown("profileAvatar_" + std::to_string(i))) ++shownCount;
        EXPECT_EQ(shownCount, 1);
        EXPECT_TRUE(shown("profileAvatar_" + std::to_string(c.shownAvatar)));
        EXPECT_EQ(find("profileDice")->getComponent<engine::Image>()->sprite.path,
                  "Textures/dice/img/" + std::to_string(c.shownDice));
        EXPECT_EQ(label("winCount"), "7");
        EXPECT_EQ(label("loseCount"), "2");
        EXPECT_EQ(label("txtprofileCoin"), std::to_string(game::playerinfo::coin()));
        EXPECT_EQ(input("profileTxt").text(), "Sara");
        EXPECT_EQ(label("profileTxt/text"), "Sara");
    }
}

}  // namespace menutest
