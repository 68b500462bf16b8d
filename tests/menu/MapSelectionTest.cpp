// Choosing a map on the real menu: the coins an online map needs, the offline maps that open
// only once played online, and the scene and play mode a choice leads to.

#include <string>

#include "engine/ui/Image.hpp"
#include "online/Server.hpp"
#include "support/MenuScene.hpp"

namespace menutest {

namespace {
// Drives the menu's two map panels by pressing their buttons, and reads the outcome from what is
// shown, the profile and the static fields of game::Manager. openMaps() opens the menu again each
// time, so one test can make several visits while the profile carries over. A start is checked in
// two steps: the loading or no-money panel after the press, then the active scene once the load
// delay has passed.
struct MapMenu : MenuScene {
    MapMenu() {
        game::playerinfo::resetFields();  // a fresh player, nothing kept from earlier tests
        // With this set, btnoffline leads straight to the maps; a fresh player has to press
        // closehelp first.
        game::playerinfo::setFirsthelp(1);
        // Static fields outlive a test, so each starts from known values; -1 matches none of the
        // map ids used here.
        game::Manager::onlinemode = false;
        game::Manager::Aimode = false;
        game::Manager::offlinemode = false;
        game::Manager::mapid = -1;
    }
    // Opens the menu and the online (5) or offline (6) map panel.
    void openMaps(bool online) {
        open();
        press(online ? "btnonline" : "btnoffline");
    }
    // Looks at the offline panel even after an online choice, since that is where an opened map
    // changes its picture.
    std::string mapPicture(int id) {
        auto* img = find("Panel_6/map_" + std::to_string(id))->getComponent<engine::Image>();
        return img->sprite.path;
    }
};
}  // namespace

TEST_F(MapMenu, AnOnlineMapNeedsItsCoinsExactlyAndOpensForGood) {
    struct Case {
        int map, coins;
        bool starts;
    };
    // Each price is tried exactly and one coin short: 100, 5000 and 10000.
    for (const Case c : {Case{0, 100, true}, Case{0, 99, false}, Case{1, 5000, true},
                         Case{1, 4999, false}, Case{2, 10000, true}, Case{2, 9999, false}}) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " with " + std::to_string(c.coins));
        game::playerinfo::setCoin(c.coins);
        // Closed again for each case: the start with 5000 coins opens map 1, and the next case,
        // with 4999, expects it closed.
        game::playerinfo::setMap_1_open(0);
        game::playerinfo::setMap_2_open(0);
        openMaps(true);
        press("Panel_5/map_" + std::to_string(c.map));
        EXPECT_EQ(shown("nomoney"), !c.starts);
        EXPECT_EQ(shown("loading"), c.starts);
        EXPECT_EQ(game::playerinfo::coin(), c.coins) << "the menu takes no coins";
        if (c.map > 0) {
            const int opened =
                c.map == 1 ? game::playerinfo::map_1_open() : game::playerinfo::map_2_open();
            EXPECT_EQ(opened, c.starts ? 1 : 0);
            EXPECT_EQ(mapPicture(c.map),
                      "Textures/mapselect/" + std::to_string(c.map) + (c.starts ? "" : "_1"));
        }
        // Longer than the load delay, so a refused choice is also shown not to load a scene late.
        seconds(0.25);
        if (c.starts) {
            EXPECT_EQ(engine.activeSceneName(), "GameScene_" + std::to_string(c.map));
            EXPECT_TRUE(game::Manager::onlinemode);
            EXPECT_FALSE(game::Manager::Aimode);
            EXPECT_FALSE(game::Manager::offlinemode);
            EXPECT_EQ(game::Manager::mapid, c.map);
        } else {
            EXPECT_EQ(engine.activeSceneName(), scenes::kMainMenuScene);
            press("nomoney/close");
            EXPECT_FALSE(shown("nomoney"));
        }
    }
}

TEST_F(MapMenu, TheSceneLoadsAFifthOfASecondAfterTheChoice) {
    openMaps(false);
    press("Panel_6/map_0");
    seconds(0.15);
    EXPECT_EQ(engine.activeSceneName(), scenes::kMainMenuScene);
    seconds(0.1);
    EXPECT_EQ(engine.activeSceneName(), "GameScene_0");
}

TEST_F(MapMenu, LockedOfflineMapsDoNothingUntilPlayedOnline) {
    // More than either online price, so a lack of coins cannot be what keeps the maps shut.
    game::playerinfo::setCoin(20000);
    openMaps(false);
    EXPECT_EQ(mapPicture(1), "Textures/mapselect/1_1");
    EXPECT_EQ(mapPicture(2), "Textures/mapselect/2_1");
    for (int map : {1, 2}) {
        press("Panel_6/map_" + std::to_string(map));
        seconds(0.5);
        EXPECT_FALSE(shown("loading"));
        EXPECT_FALSE(shown("nomoney")) << "a locked map says nothing";
        EXPECT_EQ(engine.activeSceneName(), scenes::kMainMenuScene);
    }
    // Played online once, map 1 is open offline, in this visit and the next.
    press("Panel_6/back");
    press("btnonline");
    press("Panel_5/map_1");
    seconds(0.5);
    ASSERT_EQ(engine.activeSceneName(), "GameScene_1");
    openMaps(false);
    EXPECT_EQ(mapPicture(1), "Textures/mapselect/1");
    EXPECT_EQ(mapPicture(2), "Textures/mapselect/2_1");
    press("Panel_6/map_1");
    seconds(0.5);
    EXPECT_EQ(engine.activeSceneName(), "GameScene_1");
    // The online start before this had set onlinemode, so the offline choice has to clear it.
    EXPECT_FALSE(game::Manager::onlinemode);
    EXPECT_TRUE(game::Manager::Aimode);
    EXPECT_TRUE(game::Manager::offlinemode);
    EXPECT_EQ(game::Manager::mapid, 1);
}

TEST_F(MapMenu, TheFirstOfflineMapStartsWhateverTheCoins) {
    // 99 is one short of what map 0 costs online.
    for (int coins : {0, 99, 300}) {
        game::playerinfo::setCoin(coins);
        openMaps(false);
        press("Panel_6/map_0");
        seconds(0.25);
        EXPECT_EQ(engine.activeSceneName(), "GameScene_0") << coins;
        EXPECT_TRUE(game::Manager::Aimode);
    }
}

TEST_F(MapMenu, AMatchChosenWithoutABackendHasGuestComputerSeats) {
    // Emptied first because names already present are kept, and ones left by another test would
    // stop guests being drawn.
    game::Server::Aiusername1 = game::Server::Aiusername2 = game::Server::Aiusername3 = "";
    openMaps(false);
    press("Panel_6/map_0");
    // rfind from position 0 can match only at the start, so 0 means the name begins with "guest-".
    for (const std::string* name :
         {&game::Server::Aiusername1, &game::Server::Aiusername2, &game::Server::Aiusername3})
        EXPECT_EQ(name->rfind("guest-", 0), 0u) << *name;
}

}  // namespace menutest
