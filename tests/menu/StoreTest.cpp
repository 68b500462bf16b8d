// The store, through presses on the real menu scene: tabs, boxes, the offer and the notice,
// purchases and what they store, the backend copy of a purchase, and stored lists that are
// longer than the boxes or garbled.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BackendServer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "menu/StoreLists.hpp"
#include "scenes/AssetDir.hpp"
#include "support/MenuScene.hpp"

namespace menutest {

namespace {

using game::playerinfo;

constexpr const char* kSetAsset = "/pelion/db/morvalenet/morvsetasset.php";
constexpr const char* kOffer = "dialog_buy";
constexpr const char* kNotice = "dialog_notice";

// "1" then `count` - 1 entries "0", joined by "#".
std::string freshList(int count) {
    // The first item is owned from the start, so freshList(3) gives "1#0#0"; a count below 1 still
    // gives "1", since the loop then adds nothing.
    std::string list = "1";
    for (int i = 1; i < count; ++i) list += "#0";
    return list;
}

// A list as a form field carries it.
std::string formEncoded(const std::string& list) {
    // Only the separator is escaped, which is enough for lists of digits: "1#0" becomes "1%230". A
    // list with other reserved characters would need more than this.
    std::string out;
    for (char ch : list) out += ch == '#' ? std::string("%23") : std::string(1, ch);
    return out;
}

struct StoreScene : MenuScene {
    // Opens the menu and shows its store. Until the menu's own scene lays out its panels,
    // the store is built into a panel of its own here, where the menu's would be.
    void openStore() {
        open();
        game::MainMenu& m = menu();
        // The empty box list is the sign that the scene has no store yet. Each call opens the menu
        // again, so the check is repeated for the new scene and a second call in one test builds
        // its own panel when needed.
        if (m.AvatarBox.empty()) {
            engine::GameObject& canvas = engine.scene()->create("StoreCanvas");
            canvas.addComponent<engine::Canvas>();
            engine::GameObject& panel = scenes::menu::element(*engine.scene(), "StorePanel",
                                                              &canvas, {0, -80}, {680, 1000});
            scenes::menu::buildStorePanel(*engine.scene(), m, panel);
        }
        // The boxes are refreshed from the stored profile before the panel comes up, so values a
        // test sets before openStore() are what it then reads from the labels and sprites.
        m.UpdateStore();
        m.OnPanelClick(game::MainMenu::kStorePanel);
        frames(1);
    }
    // A missing object records a failure and returns an empty string, so the test goes on to its
    // other checks. The object that is found must carry a Text component, because its text is read
    // without a further check.
    std::string text(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<engine::Text>()->text : std::string{};
    }
    // Owned items show "0" here, so the tests use the price label as a sign of ownership as well
    // as for the cost.
    std::string price(const std::string& box) { return text(box + "/coin/Text"); }
    std::string sprite(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<engine::Image>()->sprite.path : std::string{};
    }
    // The store's own dialog lines (other parts of the menu log theirs too).
    std::vector<nlohmann::json> storeDialogs() {
        std::vector<nlohmann::json> out;
        for (auto& line : events("dialog"))
            if (line["name"] == "store_buy" || line["name"] == "store_notice") out.push_back(line);
        return out;
    }
    // Green marks the selected item, not merely an owned one: after another item is selected, the
    // box of the still owned first item is expected not to be green.
    bool green(const std::string& box) { return sprite(box) == "Textures/store/box_green"; }
    std::vector<std::string> avatarEntries() {
        return game::store::splitList(playerinfo::avatar_unlock());
    }
    std::vector<std::string> diceEntries() {
        return game::store::splitList(playerinfo::dice_unlock());
    }
    // Frames, each waiting a little for the network, until `done` or 3 s of wall time.
    bool settle(const std::function<bool()>& done) {
        // The limit is wall time because the answers come over a real connection; counting frames
        // would make the wait depend on how fast they run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames(1);
            engine.http().wait(0.02);
        }
        // Asks once more after the loop, so an answer that arrived during the last wait still
        // counts even though the time is up.
        return done();
    }
};

// Each kind of item, as the tests press it.
struct Kind {
    const char* tab;
    const char* box;  // followed by the item's index
    // The entries are read through the fixture, so this is a pointer to a member and needs an
    // object to be called on; the selection is read through a plain function pointer.
    std::vector<std::string> (StoreScene::*entries)();
    int (*selected)();
};
const Kind kAvatars{"tab_avatar", "box_avatar_", &StoreScene::avatarEntries, &playerinfo::Avatar};
const Kind kDice{"tab_dice", "box_dice_", &StoreScene::diceEntries, &playerinfo::Dice};

// The stand-in comes first so that it goes last: the menu's client closes its connections
// before the stand-in stops (else stopping waits for them to time out).
struct StandIn {
    backendtest::BackendServer server;
};
struct StoreWithBackend : StandIn, StoreScene {
    // The purchases' request lines, as their answers came.
    std::vector<nlohmann::json> assetLines() {
        // The list is rebuilt from the log on each call, so a waiting loop can call it repeatedly
        // and see lines that were added in the meantime.
        std::vector<nlohmann::json> out;
        for (auto& line : events("request"))
            if (line["path"] == kSetAsset) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST_F(StoreScene, AFreshProfileOwnsTheFirstItemOfEachKindAndShowsThePrices) {
    openStore();
    // The test sets no lists itself, so the stored text shows what opening the store gives a new
    // player: 18 avatar entries and 9 dice entries, with the first of each owned.
    EXPECT_EQ(playerinfo::avatar_unlock(), freshList(18));
    EXPECT_EQ(playerinfo::dice_unlock(), freshList(9));
    EXPECT_EQ(text("txtStoreCoin"), "300");
    for (const char* first : {"box_avatar_0", "box_dice_0"}) {
        EXPECT_TRUE(green(first)) << first;
        EXPECT_EQ(price(first), "0") << first;
    }
    EXPECT_FALSE(green("box_avatar_1"));
    EXPECT_EQ(price("box_avatar_1"), "200");
    EXPECT_EQ(price("box_avatar_17"), "5000");
    EXPECT_EQ(price("box_dice_1"), "300");
    EXPECT_EQ(price("box_dice_8"), "5000");
    EXPECT_EQ(sprite("box_avatar_4/item"), "Textures/avatar/img/0/4");
    EXPECT_EQ(sprite("box_dice_4/item"), "Textures/dice/img/4");
}

TEST_F(StoreScene, EveryPictureTheStoreShowsExists) {
    // The presses bring up pictures that the first view does not need: the tabs in both states, an
    // offer (avatar 1 costs 200 of the 300 coins), and, once that is closed, the notice for avatar
    // 17 at 5000.
    openStore();
    for (const char* control : {"tab_dice", "tab_coins", "tab_avatar", "box_avatar_1",
                                "dialog_buy/card/close", "box_avatar_17"})
        press(control);
    const auto asked = engine.resources().requested();
    // The lower bound of 33 keeps the loop below from passing on an empty or nearly empty list of
    // requested pictures.
    EXPECT_GE(asked.size(), 18u + 9u + 6u) << "the items, the tabs and the boxes";
    const std::filesystem::path art = std::filesystem::path(scenes::assetDir()) / "art";
    for (const std::string& sprite : asked)
        EXPECT_TRUE(std::filesystem::exists(art / (sprite + ".svg")) ||
                    std::filesystem::exists(art / (sprite + ".png")))
            << "no picture: " << sprite;
}

TEST_F(StoreScene, PressingAnOwnedItemSelectsItWithoutADialogOrCoins) {
    // The lists are shorter than the rows of boxes: "1#0#1" owns avatars 0 and 2, and "1#0#0#1"
    // owns dice 0 and 3. The items pressed below are the last owned ones.
    playerinfo::setAvatar_unlock("1#0#1");
    playerinfo::setDice_unlock("1#0#0#1");
    openStore();
    for (const auto& [kind, item] : {std::pair{kAvatars, 2}, std::pair{kDice, 3}}) {
        const std::string box = kind.box + std::to_string(item);
        press(kind.tab);
        press(box);
        EXPECT_EQ(kind.selected(), item) << box;
        EXPECT_TRUE(green(box)) << box;
        EXPECT_FALSE(green(std::string(kind.box) + "0")) << box;
        EXPECT_EQ(price(box), "0") << box;
    }
    EXPECT_EQ(playerinfo::coin(), 300);
    EXPECT_FALSE(shown(kOffer));
    EXPECT_FALSE(shown(kNotice));
    // The log would also reveal a dialog that opened and closed again between the checks, which
    // the two visibility checks cannot see.
    EXPECT_TRUE(storeDialogs().empty());
}

// The cases stand on both sides of the limit: 200 coins are enough for an item at 200, and 199 are
// not. Having exactly the price must count as enough.
TEST_F(StoreScene, AnItemIsOfferedExactlyWhenTheCoinsReachItsPrice) {
    const struct {
        Kind kind;
        int item, coins;
        bool offered;
    } cases[] = {
        {kAvatars, 1, 200, true},    {kAvatars, 1, 199, false}, {kAvatars, 17, 5000, true},
        {kAvatars, 17, 4999, false}, {kDice, 1, 300, true},     {kDice, 8, 4999, false},
    };
    for (const auto& c : cases) {
        // Coins and both lists are reset in each round, because a purchase in an earlier round
        // leaves its item owned and pressing that again would select it rather than offer it.
        playerinfo::setCoin(c.coins);
        playerinfo::setAvatar_unlock(freshList(18));
        playerinfo::setDice_unlock(freshList(9));
        openStore();
        const std::string box = c.kind.box + std::to_string(c.item);
        SCOPED_TRACE(box + " with " + std::to_string(c.coins) + " coins");
        // The tab comes first, since the open tab decides which kind of item a purchase buys.
        press(c.kind.tab);
        press(box);
        EXPECT_EQ(shown(kOffer), c.offered);
        EXPECT_EQ(shown(kNotice), !c.offered);
        if (!c.offered) {
            EXPECT_EQ(text("dialog_notice/card/text"), "not enough coin!");
            // The offer's text must stay empty when the notice is shown, so a price from an offer
            // that never opened cannot linger there.
            EXPECT_EQ(text("dialog_buy/card/text"), "");
            EXPECT_EQ(playerinfo::coin(), c.coins);
            continue;
        }
        press("btnbuy");
        // The offered cases start with exactly the price, so paying leaves zero; a charge taken
        // twice or not at all would show.
        EXPECT_EQ(playerinfo::coin(), 0);
        // The parentheses around the member pointer call are required, because the call operator
        // binds tighter than ->*.
        EXPECT_EQ((this->*c.kind.entries)().at(c.item), "1");
        EXPECT_EQ(c.kind.selected(), c.item);
        EXPECT_EQ(text("txtStoreCoin"), "0");
    }
}

TEST_F(StoreScene, BuyingAnAvatarForTwoHundredOfThreeHundredCoins) {
    openStore();
    press("box_avatar_1");
    EXPECT_EQ(text("dialog_buy/card/text"), "  buy this item with 200 coin? ");
    EXPECT_EQ(text("dialog_notice/card/text"), "");
    press("btnbuy");
    EXPECT_EQ(playerinfo::coin(), 100);
    EXPECT_EQ(playerinfo::Avatar(), 1);
    // freshList(17) without its leading "1" is sixteen "#0" entries; put after "1#1" they make the
    // full 18, with the first two owned.
    EXPECT_EQ(playerinfo::avatar_unlock(), "1#1" + freshList(17).substr(1));
    EXPECT_EQ(price("box_avatar_1"), "0");
    EXPECT_TRUE(green("box_avatar_1"));
    EXPECT_FALSE(green("box_avatar_0"));
    EXPECT_EQ(text("txtStoreCoin"), "100");
    EXPECT_FALSE(shown(kOffer)) << "accepting closes the offer";
    const auto lines = storeDialogs();
    // One purchase writes exactly two lines, the offer opening and the offer closing; a notice or
    // a second offer would add to them.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "store_buy");
    EXPECT_EQ(lines[0]["shown"], true);
    EXPECT_EQ(lines[0]["text"], "  buy this item with 200 coin? ");
    EXPECT_EQ(lines[1]["shown"], false);
    // The offer is gone, and the item is owned: a second acceptance takes nothing.
    menu().BuyAvatar();
    EXPECT_EQ(playerinfo::coin(), 100);
}

TEST_F(StoreScene, TheOpenTabDecidesWhatIsShownAndBought) {
    playerinfo::setCoin(1000);
    openStore();
    // The store opens on its avatars, and a purchase there buys an avatar.
    EXPECT_TRUE(shown("page_avatar"));
    EXPECT_FALSE(shown("page_dice"));
    EXPECT_EQ(sprite("tab_avatar"), "Textures/store/avatar_on");
    press("box_avatar_2");
    press("btnbuy");
    EXPECT_EQ(playerinfo::Avatar(), 2);
    // The dice list is compared whole, so a purchase that marked the same index in the wrong list
    // would be noticed.
    EXPECT_EQ(playerinfo::dice_unlock(), freshList(9));

    press("tab_dice");
    EXPECT_FALSE(shown("page_avatar"));
    EXPECT_TRUE(shown("page_dice"));
    EXPECT_EQ(sprite("tab_avatar"), "Textures/store/avatar_off");
    EXPECT_EQ(sprite("tab_dice"), "Textures/store/dice_on");
    press("box_dice_2");
    press("btnbuy");
    EXPECT_EQ(playerinfo::Dice(), 2);
    // The dice purchase uses the same index as the avatar one before it, so the avatar choice and
    // both lists are checked to have kept their own values.
    EXPECT_EQ(playerinfo::Avatar(), 2);
    EXPECT_EQ(avatarEntries().at(2), "1");
    EXPECT_EQ(diceEntries().at(2), "1");
    // The two purchases cost 800 together, so 200 coins remain; the sum fails if either was
    // charged twice or at another item's price.
    EXPECT_EQ(playerinfo::coin(), 1000 - 300 - 500);

    press("tab_coins");
    EXPECT_TRUE(shown("page_coins"));
    EXPECT_FALSE(shown("page_dice"));
    EXPECT_EQ(sprite("tab_coins"), "Textures/store/coin_on");
    EXPECT_EQ(sprite("tab_dice"), "Textures/store/dice_off");
}

TEST_F(StoreScene, StoredListsLongerThanTheBoxesOrGarbledNeverBreakTheStore) {
    // Splitting "x#?##1#" at the separators gives "x", "?", an empty entry and "1", so only index
    // 3 counts as owned. The selections cover a valid one (3), a negative one (-2), and two past
    // the end (40 and 9).
    const struct {
        std::string avatars, dice;
        int avatar, dice_;
        std::vector<int> ownedAvatars;  // boxes showing 0
    } cases[] = {
        // Entries past the boxes came from the backend copy: kept, and ignored.
        {freshList(18) + "#1#1", freshList(9) + "#1#1#1", 0, 0, {0}},
        {"x#?##1#", "", 3, -2, {3}},
        {"1#0#1#0#", "#1", 40, 9, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("avatars '" + c.avatars + "', dice '" + c.dice + "'");
        playerinfo::setCoin(300);
        playerinfo::setAvatar_unlock(c.avatars);
        playerinfo::setDice_unlock(c.dice);
        playerinfo::setAvatar(c.avatar);
        playerinfo::setDice(c.dice_);
        openStore();
        // Opening the store must have filled short lists up to the number of boxes. The test is
        // "at least" because the first case brings 20 and 12 entries, which are kept.
        ASSERT_GE(avatarEntries().size(), 18u);
        ASSERT_GE(diceEntries().size(), 9u);
        for (int i = 0; i < 18; ++i) {
            const std::string box = "box_avatar_" + std::to_string(i);
            const bool owned = std::count(c.ownedAvatars.begin(), c.ownedAvatars.end(), i) > 0;
            // Comparing the two truth values checks both directions: owned items read "0" and the
            // others do not. Item 0 reads "0" even when the stored list does not mark it, as with
            // the garbled one.
            EXPECT_EQ(price(box) == "0", owned || i == 0) << box;
        }
        // A selection that names no box shows the first one.
        const int shownAvatar = c.avatar >= 0 && c.avatar < 18 ? c.avatar : 0;
        EXPECT_TRUE(green("box_avatar_" + std::to_string(shownAvatar)));
        const int shownDice = c.dice_ >= 0 && c.dice_ < 9 ? c.dice_ : 0;
        EXPECT_TRUE(green("box_dice_" + std::to_string(shownDice)));

        // Taken after the store has opened, so any repair of the stored list is already in it and
        // the comparison below sees the purchase alone.
        const std::vector<std::string> before = avatarEntries();
        press("box_avatar_1");
        press("btnbuy");
        std::vector<std::string> expected = before;
        expected[1] = "1";
        EXPECT_EQ(avatarEntries(), expected) << "only the bought entry changed";
        // Avatar 1 costs 200 of the 300 coins, whatever state the stored list was in.
        EXPECT_EQ(playerinfo::coin(), 100);
    }
}

TEST_F(StoreScene, APriceLabelThatIsNoNumberOffersNothing) {
    // With this many coins the amount can never be the reason for refusing, so a missing offer
    // must come from the label.
    playerinfo::setCoin(100000);
    openStore();
    // " 200" and "200x" would pass a lenient parser such as std::stoi, which skips leading blanks
    // and stops at the first other character. The last label is larger than a 32-bit int can hold,
    // whose limit is 2147483647.
    for (const std::string label : {"", "abc", "-5", " 200", "200x", "99999999999"}) {
        SCOPED_TRACE("'" + label + "'");
        // The label is overwritten after the store has opened, since a refresh of the boxes may
        // write the price again; pressing the box then meets this text.
        find("box_avatar_5/coin/Text")->getComponent<engine::Text>()->text = label;
        press("box_avatar_5");
        EXPECT_FALSE(shown(kOffer));
        EXPECT_FALSE(shown(kNotice));
        menu().BuyAvatar();  // nothing pending: nothing is bought
        EXPECT_EQ(playerinfo::coin(), 100000);
        EXPECT_EQ(avatarEntries().at(5), "0");
    }
}

TEST_F(StoreWithBackend, APurchaseIsMirroredToTheBackendEvenWhenTheMenuIsLeftAtOnce) {
    server.reply(kSetAsset, {{200, "ok"}});
    useBackend(server.base());
    playerinfo::setUserid("mrv-1");
    openStore();
    // Reads the received requests anew on each call and keeps only the purchase bodies, so it
    // serves both the exact comparison and a wait.
    const auto asset = [&] {
        std::vector<std::string> bodies;
        for (const auto& r : server.received())
            if (r.path == kSetAsset) bodies.push_back(r.body);
        return bodies;
    };
    press("box_avatar_1");
    press("btnbuy");
    ASSERT_TRUE(settle([&] { return !assetLines().empty(); }));
    // Comparing whole vectors also requires that there was just one request. The body holds the
    // state after the purchase: 300 - 200 = 100 coins, avatar 1 selected, dice 0, and both
    // complete lists with their separators escaped.
    EXPECT_EQ(asset(), std::vector<std::string>{"id=mrv-1&coin=100&av=1&dc=0&unav=" +
                                                formEncoded("1#1" + freshList(17).substr(1)) +
                                                "&undc=" + formEncoded(freshList(9))});
    EXPECT_EQ(assetLines().at(0)["ok"], true);

    // Sent and forgotten: leaving the menu in the same frame does not stop the request.
    press("tab_dice");
    press("box_dice_1");
    menu().BuyAvatar();
    engine.loadScene(scenes::kMainMenuScene);
    EXPECT_TRUE(settle([&] { return asset().size() == 2; }));
}

TEST_F(StoreWithBackend, APurchaseTheBackendRefusesStaysBought) {
    server.reply(kSetAsset, {{500, "down"}});
    useBackend(server.base());
    openStore();
    press("box_avatar_1");
    press("btnbuy");
    // The checks below wait for the refusal to arrive; made earlier, they would pass before the
    // menu had a chance to react to it.
    ASSERT_TRUE(settle([&] { return !assetLines().empty(); }));
    EXPECT_EQ(assetLines().at(0)["ok"], false);
    // The purchase is settled locally first, so the 500 answer marks the log line as not ok but
    // neither returns the coins nor takes the item back.
    EXPECT_EQ(playerinfo::coin(), 100);
    EXPECT_EQ(avatarEntries().at(1), "1");
    EXPECT_FALSE(shown(kNotice)) << "the outcome is not shown";
}

}  // namespace menutest
