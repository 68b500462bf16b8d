// The store: three tabs (avatars, dice faces, coins), a box per item showing its price, and
// the two dialogs that offer a purchase or say the coins do not reach. Ownership lives in the
// profile's two lists; every purchase is mirrored to the backend without waiting for it.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/Manager.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuLog.hpp"
#include "menu/StoreLists.hpp"
#include "profile/backend/BackendForms.hpp"
#include "profile/playerinfo.hpp"

namespace game {

namespace {

constexpr std::string_view kBox = "Textures/store/box";
constexpr std::string_view kSelectedBox = "Textures/store/box_green";
constexpr int kTabCount = 3;
constexpr std::array<std::string_view, kTabCount> kTabOn{
    "Textures/store/avatar_on", "Textures/store/dice_on", "Textures/store/coin_on"};
constexpr std::array<std::string_view, kTabCount> kTabOff{
    "Textures/store/avatar_off", "Textures/store/dice_off", "Textures/store/coin_off"};
constexpr int kOfferDialog = 0;
constexpr int kNoticeDialog = 1;
constexpr std::array<std::string_view, 2> kDialogLogNames{"store_buy", "store_notice"};

std::string offerText(int price) {
    return "  buy this item with " + std::to_string(price) + " coin? ";
}

engine::Text* priceLabel(engine::GameObject* box) {
    engine::GameObject* label = box ? box->findChild("coin/Text") : nullptr;
    return label ? label->getComponent<engine::Text>() : nullptr;
}

void setText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// The profile's split copy of a list: its first entries, and empty texts past its end.
void fill(std::span<std::string> array, const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = i < entries.size() ? entries[i] : std::string{};
}

// Owned items show the price 0; the selected one is green. A selection that names no box
// (a stored value from elsewhere) shows the first item as selected.
void refreshBoxes(engine::Engine& engine, std::span<engine::GameObject* const> boxes,
                  std::span<const std::string> entries, int count, int selected) {
    if (selected < 0 || selected >= count) selected = 0;
    const std::size_t shown =
        std::min({boxes.size(), entries.size(), static_cast<std::size_t>(count)});
    for (std::size_t i = 0; i < shown; ++i) {
        engine::GameObject* box = boxes[i];
        if (!box) continue;
        if (store::ownedEntry(entries[i])) setText(priceLabel(box), "0");
        if (auto* image = box->getComponent<engine::Image>())
            image->sprite = engine.resources().loadSprite(
                static_cast<int>(i) == selected ? kSelectedBox : kBox);
    }
}

// Waits for the answer only to log it. The request has been let go first, so it still
// reaches the backend when the player leaves the menu before the answer (this routine then
// ends with the scene and logs nothing).
engine::Routine logWhenAnswered(engine::Engine& engine, engine::HttpRequest request,
                                std::string path) {
    engine::HttpRequest::Awaiter answer = request.operator co_await();
    request.detach();
    const engine::HttpResult result = co_await answer;
    menulog::request(engine, path, result.ok);
}

// One kind of item as the profile keeps it.
struct Owned {
    int count;
    std::string (*list)();
    void (*setList)(const std::string&);
    void (*select)(int);
    std::span<std::string> entries;
};
const Owned kAvatars{MainMenu::kAvatarCount, &playerinfo::avatar_unlock,
                     &playerinfo::setAvatar_unlock, &playerinfo::setAvatar,
                     playerinfo::avatar_unlock_array};
const Owned kDice{MainMenu::kDiceCount, &playerinfo::dice_unlock, &playerinfo::setDice_unlock,
                  &playerinfo::setDice, playerinfo::dice_unlock_array};

// Pays `price` for `item` and selects it; false when it was owned already.
bool payFor(const Owned& kind, int item, int price) {
    if (item < 0 || item >= kind.count) return false;
    // The whole stored list, so entries past the last box stay as the backend sent them.
    std::vector<std::string> stored = store::splitList(kind.list());
    if (stored.size() <= static_cast<std::size_t>(item)) stored.resize(item + 1, "0");
    // An item already owned is never paid for again (accepting twice, or on a tab whose
    // pending item is owned).
    if (store::ownedEntry(stored[item])) return false;
    playerinfo::setCoin(playerinfo::coin() - price);
    kind.select(item);
    stored[item] = "1";
    kind.setList(store::joinList(stored));
    fill(kind.entries, stored);
    return true;
}

}  // namespace

void MainMenu::registerStoreCalls() {
    for (int id = 0; id < kTabCount; ++id)
        registerCall("OnAvatarDiceClick_" + std::to_string(id),
                     [this, id] { OnAvatarDiceClick(id); });
    for (int i = 0; i < kAvatarCount; ++i)
        registerCall("AvatarBoxClick_" + std::to_string(i), [this, i] { AvatarBoxClick(i); });
    for (int i = 0; i < kDiceCount; ++i)
        registerCall("DicerBoxClick_" + std::to_string(i), [this, i] { DicerBoxClick(i); });
    registerCall("BuyAvatar", [this] { BuyAvatar(); });
}

void MainMenu::OnAvatarDiceClick(int id) {
    if (id < 0 || id >= kTabCount) return;
    for (int k = 0; k < kTabCount; ++k) {
        if (k < static_cast<int>(PanelShop.size()) && PanelShop[k])
            PanelShop[k]->setActive(k == id);
        if (k < static_cast<int>(AvatarDiceImg.size()) && AvatarDiceImg[k])
            AvatarDiceImg[k]->sprite =
                engine().resources().loadSprite(k == id ? kTabOn[k] : kTabOff[k]);
    }
    StoreOnAvatar = id == 0;
}

void MainMenu::AvatarBoxClick(int i) {
    if (i < 0 || i >= kAvatarCount || i >= static_cast<int>(AvatarBox.size())) return;
    pressBox(AvatarBox[i], store::ownedEntry(playerinfo::avatar_unlock_array[i]), tempAvatar, i,
             &playerinfo::setAvatar);
}

void MainMenu::DicerBoxClick(int i) {
    if (i < 0 || i >= kDiceCount || i >= static_cast<int>(DiceBox.size())) return;
    pressBox(DiceBox[i], store::ownedEntry(playerinfo::dice_unlock_array[i]), tempDice, i,
             &playerinfo::setDice);
}

void MainMenu::pressBox(engine::GameObject* box, bool owned, int& pending, int i,
                        void (*select)(int)) {
    if (owned) {
        pending = i;
        select(i);
        UpdateStore();
        UpdateMenu();
        return;
    }
    const engine::Text* label = priceLabel(box);
    const auto price = label ? store::parsePrice(label->text) : std::nullopt;
    // A box whose label holds no price cannot be bought: the press is ignored rather than
    // offering the item for whatever a garbled label would read as.
    if (!price) return;
    pending = i;
    tempPrice = *price;
    if (playerinfo::coin() < tempPrice) {
        showStoreDialog(kOfferDialog, false, {});
        showStoreDialog(kNoticeDialog, true, "not enough coin!");
    } else {
        showStoreDialog(kNoticeDialog, false, {});
        showStoreDialog(kOfferDialog, true, offerText(tempPrice));
    }
}

void MainMenu::showStoreDialog(int k, bool shown, const std::string& text) {
    if (k < static_cast<int>(dialog_txt.size())) setText(dialog_txt[k], text);
    engine::GameObject* d = k < static_cast<int>(dialog.size()) ? dialog[k] : nullptr;
    if (!d || d->activeSelf() == shown) return;
    d->setActive(shown);
    menulog::dialog(engine(), kDialogLogNames[k], shown, text);
}

void MainMenu::BuyAvatar() {
    // The kind follows the tab open when the player accepts.
    const bool bought = StoreOnAvatar ? payFor(kAvatars, tempAvatar, tempPrice)
                                      : payFor(kDice, tempDice, tempPrice);
    if (!bought) return;
    UpdateMenu();
    UpdateStore();
    setAsset();
}

void MainMenu::setAsset() {
    if (Manager::backendHost.empty()) return;
    const backend::BackendForm form = backend::setAssetForm();
    startRoutine(logWhenAnswered(
        engine(),
        engine().http().post(backend::joinUrl(Manager::backendHost, form.path), form.fields),
        form.path));
}

void MainMenu::UpdateStore() {
    const std::string coins = std::to_string(playerinfo::coin());
    for (engine::Text* label : {txtStoreCoin, txtprofileCoin, txtChanceCoin}) setText(label, coins);
    UnlockedArray();
    refreshBoxes(engine(), AvatarBox, playerinfo::avatar_unlock_array, kAvatarCount,
                 playerinfo::Avatar());
    refreshBoxes(engine(), DiceBox, playerinfo::dice_unlock_array, kDiceCount, playerinfo::Dice());
}

void MainMenu::UnlockedArray() {
    avatar_unlock_size();
    Dice_unlock_size();
    fill(playerinfo::avatar_unlock_array, store::splitList(playerinfo::avatar_unlock()));
    fill(playerinfo::dice_unlock_array, store::splitList(playerinfo::dice_unlock()));
}

void MainMenu::avatar_unlock_size() {
    const std::string list = playerinfo::avatar_unlock();
    if (std::string longer = store::lengthened(list, kAvatarCount); longer != list)
        playerinfo::setAvatar_unlock(longer);
}

void MainMenu::Dice_unlock_size() {
    const std::string list = playerinfo::dice_unlock();
    if (std::string longer = store::lengthened(list, kDiceCount); longer != list)
        playerinfo::setDice_unlock(longer);
}

}  // namespace game
