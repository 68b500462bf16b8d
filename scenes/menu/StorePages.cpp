// The store's pages: a box per item with its picture and its price, and the page that tells
// how coins are earned.

#include <array>
#include <string>

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/menu/MenuSceneParts.hpp"
#include "scenes/menu/StoreParts.hpp"

namespace scenes::menu::store {

using engine::GameObject;

namespace {

// The prices each box's label starts with: the store reads them from there. The first item
// of each kind comes with every profile.
constexpr std::array<int, game::MainMenu::kAvatarCount> kAvatarPrices{
    0,    200,  300,  400,  500,  600,  750,  900,  1000,
    1200, 1400, 1600, 1800, 2000, 2500, 3000, 4000, 5000};
constexpr std::array<int, game::MainMenu::kDiceCount> kDicePrices{0,    300,  500,  800, 1200,
                                                                  1600, 2000, 3000, 5000};

constexpr int kColumns = 3;
constexpr engine::Vec2 kBoxSize{200, 120};
constexpr engine::Vec2 kCell{210, 124};
constexpr engine::Vec2 kPictureAt{-48, 0}, kPictureSize{100, 100};
constexpr engine::Vec2 kPriceAt{48, 0}, kPriceSize{96, 44};
constexpr engine::Vec2 kPriceTextAt{18, 0}, kPriceTextSize{56, 36};

// Box i of a grid of `rows` rows centred on the page.
engine::Vec2 cellAt(int i, int rows) {
    const int column = i % kColumns, row = i / kColumns;
    return {(column - 1) * kCell.x, ((rows - 1) * 0.5f - row) * kCell.y};
}

GameObject& page(engine::Scene& scene, const std::string& name, GameObject& root) {
    return element(scene, name, &root, kPageAt, kPageSize);
}

// A box with the item's picture on its left and, at "coin/Text", its price.
GameObject& itemBox(engine::Scene& scene, game::MainMenu& m, GameObject& page,
                    const std::string& name, engine::Vec2 at, const std::string& operation,
                    const std::string& itemPicture, int price) {
    GameObject& box = button(scene, name, &page, at, kBoxSize, m, operation, "Textures/store/box");
    GameObject& item = element(scene, "item", &box, kPictureAt, kPictureSize);
    picture(item, itemPicture).preserveAspect = true;
    GameObject& coin = element(scene, "coin", &box, kPriceAt, kPriceSize);
    picture(coin, "Textures/store/price");
    GameObject& text = element(scene, "Text", &coin, kPriceTextAt, kPriceTextSize);
    label(text, std::to_string(price), 20);
    return box;
}

}  // namespace

GameObject& avatarPage(engine::Scene& scene, game::MainMenu& m, GameObject& root) {
    GameObject& p = page(scene, "page_avatar", root);
    constexpr int rows = game::MainMenu::kAvatarCount / kColumns;
    for (int i = 0; i < game::MainMenu::kAvatarCount; ++i) {
        const std::string n = std::to_string(i);
        // The player sits in seat 0, so the store shows the figures in seat 0's colours.
        m.AvatarBox.push_back(&itemBox(scene, m, p, "box_avatar_" + n, cellAt(i, rows),
                                       "AvatarBoxClick_" + n, "Textures/avatar/img/0/" + n,
                                       kAvatarPrices[i]));
    }
    return p;
}

GameObject& dicePage(engine::Scene& scene, game::MainMenu& m, GameObject& root) {
    GameObject& p = page(scene, "page_dice", root);
    constexpr int rows = game::MainMenu::kDiceCount / kColumns;
    for (int i = 0; i < game::MainMenu::kDiceCount; ++i) {
        const std::string n = std::to_string(i);
        // The dice boxes stand further apart than the avatars' so that the page is filled.
        engine::Vec2 at = cellAt(i, rows);
        at.y *= 1.6f;
        m.DiceBox.push_back(&itemBox(scene, m, p, "box_dice_" + n, at, "DicerBoxClick_" + n,
                                     "Textures/dice/img/" + n, kDicePrices[i]));
    }
    return p;
}

GameObject& coinsPage(engine::Scene& scene, GameObject& root) {
    GameObject& p = page(scene, "page_coins", root);
    GameObject& heap = element(scene, "earn", &p, {0, 250}, {288, 180});
    picture(heap, "Textures/store/earn");
    GameObject& title = element(scene, "earn_title", &p, {0, 110}, {600, 60});
    label(title, "How to earn coins", 38);
    constexpr std::array<const char*, 4> lines{
        "Win an online match: it pays three times its entry fee.",
        "Spin the daily wheel: one free spin every day.",
        "Offline matches cost nothing: practise there for free.",
        "Coins are only won in play; nothing here costs real money."};
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        const float y = 10 - k * 105.0f;
        GameObject& bullet =
            element(scene, "earn_coin_" + std::to_string(k), &p, {-262, y}, {48, 48});
        picture(bullet, "Textures/store/coin");
        GameObject& line = element(scene, "earn_line_" + std::to_string(k), &p, {34, y}, {500, 90});
        label(line, lines[k], 26).alignment = engine::Text::Alignment::MiddleLeft;
    }
    return p;
}

}  // namespace scenes::menu::store
