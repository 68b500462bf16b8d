#include "menu/MainMenu.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "menu/MenuLog.hpp"
#include "presentation/Scaler.hpp"
#include "profile/playerinfo.hpp"
#include "sound/soundPlay.hpp"

namespace game {

namespace {
// Where the play button comes to rest, and how fast it gets there (a share of the way per
// second of frame).
constexpr engine::Vec3 kPlayRest{0, 350, 0};
constexpr float kPlaySpeed = 7.0f;
// The settings buttons unfold to the left of their anchor, a share of the way each frame.
constexpr engine::Vec3 kSoundOpen{-140, 0, 0}, kMusicOpen{-210, 0, 0}, kBackOpen{-280, 0, 0};
constexpr float kGroupShare = 0.1f;
constexpr const char* kMusicOn = "Textures/ui/btn/BTN-Music-On";

// A stored index outside its range shows item 0: a bad stored value never breaks the menu.
std::size_t shownIndex(int stored, std::size_t count) {
    return stored >= 0 && static_cast<std::size_t>(stored) < count
               ? static_cast<std::size_t>(stored)
               : 0;
}

void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void setText(engine::Text* label, const std::string& value) {
    if (label) label->text = value;
}

// Moves `rt` a share of the way towards `goal`, in its parent's plane.
void towards(engine::RectTransform* rt, engine::Vec3 goal, float share) {
    if (!rt) return;
    engine::GameObject& o = rt->gameObject();
    const engine::Vec3 at = o.localPosition();
    const engine::Vec3 next = engine::lerp(at, engine::Vec3{goal.x, goal.y, at.z}, share);
    o.setLocalPosition({next.x, next.y, at.z});
}
}  // namespace

void MainMenu::onAttach() {
    registerShellCalls();
    registerMapCalls();
    registerStoreCalls();
    registerWheelCalls();
    registerDialogCalls();
}

void MainMenu::registerShellCalls() {
    for (int id = 0; id < kPanelCount; ++id)
        registerCall("OnPanelClick_" + std::to_string(id), [this, id] { OnPanelClick(id); });
    for (const char* state : {"", "online", "offline"})
        registerCall(std::string("showhelp_") + state,
                     [this, s = std::string(state)] { showhelp(s); });
    registerCall("hidehelp", [this] { hidehelp(); });
    registerCall("OnMenuClick", [this] { OnMenuClick(); });
    registerCall("exit", [this] { exit(); });
    registerCall("reload", [this] { reload(); });
    registerCall("btnmusicclick", [this] { btnmusicclick(); });
    registerCall("btnsoundclick", [this] { btnsoundclick(); });
}

float MainMenu::cameraSizeFor(float ratio) {
    // The same fit as the game scenes': a narrower screen than 9:16 sees more, a wider one less.
    return scaler::fitFor(ratio).cameraSize;
}

void MainMenu::fitCamera() {
    const engine::Screen& screen = engine().screen();
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    camera->orthographicSize =
        cameraSizeFor(static_cast<float>(screen.width) / static_cast<float>(screen.height));
}

void MainMenu::start() {
    fitCamera();
    btnmenuState = false;
    helpState.clear();
    engine::Resources& res = engine().resources();
    if (mappic.size() > 0 && mappic[0] && playerinfo::map_1_open() == 0)
        mappic[0]->sprite = res.loadSprite("Textures/mapselect/1_1");
    if (mappic.size() > 1 && mappic[1] && playerinfo::map_2_open() == 0)
        mappic[1]->sprite = res.loadSprite("Textures/mapselect/2_1");
    startBackendRequests();
    switches.onSceneStart(res);
    UpdateMenu();
    UpdateStore();
    OnPanelClick(kHomePanel);
    startWheel();
}

void MainMenu::update(float dt) {
    turnWheel(dt);
    // A long frame brings it all the way, never past.
    if (btnplay) towards(btnplay, kPlayRest, std::min(1.0f, dt * kPlaySpeed));
    const engine::Vec3 rest =
        btnMrnuGroup ? btnMrnuGroup->gameObject().localPosition() : engine::Vec3{};
    towards(btnsound, btnmenuState ? kSoundOpen : rest, kGroupShare);
    towards(btnmusic, btnmenuState ? kMusicOpen : rest, kGroupShare);
    towards(btnback, btnmenuState ? kBackOpen : rest, kGroupShare);
}

void MainMenu::OnPanelClick(int id) {
    for (;;) {
        setText(done, "");
        setText(userexist, "");
        setText(problemstat, "");
        if (problemsended && problemsended->activeSelf()) {
            problemsended->setActive(false);
            menulog::notice(engine(), "problemsended", false);
        }
        if (id == kHomePanel && soundPlay::IsMusic() && soundPlay::IsSound()) {
            show(musicObj, true);
            if (switches.btnmusic)
                switches.btnmusic->sprite = engine().resources().loadSprite(kMusicOn);
        }
        if (id == kWheelPanel) show(musicObj, false);
        for (engine::GameObject* p : Panel) show(p, false);
        // Until the help has been closed once, either map panel opens the help first.
        if ((id == kOnlineMapsPanel || id == kOfflineMapsPanel) && playerinfo::firsthelp() == 0) {
            helpState = id == kOnlineMapsPanel ? "online" : "offline";
            id = kHelpPanel;
            continue;
        }
        break;
    }
    // A panel id from a control outside the panels' range shows none.
    if (id >= 0 && static_cast<std::size_t>(id) < Panel.size()) {
        show(Panel[static_cast<std::size_t>(id)], true);
        menulog::panel(engine(), id);
    }
    show(coin_avatar, id == kHomePanel || id == kOnlineMapsPanel || id == kOfflineMapsPanel);
    UpdateMenu();
}

void MainMenu::OnMenuClick() {
    if (button) soundPlay::PlaySound(button);
    btnmenuState = !btnmenuState;
}

void MainMenu::showhelp(const std::string& str) {
    helpState = str;
    OnPanelClick(kHelpPanel);
}

void MainMenu::hidehelp() {
    playerinfo::setFirsthelp(1);
    if (helpState == "online" || helpState == "offline") {
        // The help stays under the map panel; only the map panel and the header come up.
        const int id = helpState == "online" ? kOnlineMapsPanel : kOfflineMapsPanel;
        if (static_cast<std::size_t>(id) < Panel.size())
            show(Panel[static_cast<std::size_t>(id)], true);
        menulog::panel(engine(), id);
        show(coin_avatar, true);
        UpdateMenu();
        return;
    }
    if (button) soundPlay::PlaySound(button);
    OnPanelClick(kHomePanel);
}

void MainMenu::exit() {
    // Quitting the application: the window closes after this frame; a headless run ends.
    engine().quit();
}

void MainMenu::reload() {
    engine().loadScene(scene().name());
}

void MainMenu::btnmusicclick() {
    switches.btnmusicclick(engine().resources());
}

void MainMenu::btnsoundclick() {
    switches.btnsoundclick(engine().resources());
}

void MainMenu::UpdateMenu() {
    for (engine::GameObject* o : AvatarImg) show(o, false);
    for (engine::GameObject* o : profileAvatar) show(o, false);
    const int avatar = playerinfo::Avatar();
    if (!AvatarImg.empty()) show(AvatarImg[shownIndex(avatar, AvatarImg.size())], true);
    const std::string name = playerinfo::username();
    setText(username, name);
    const int coins = playerinfo::coin();
    const std::string coinText = std::to_string(coins);
    for (engine::Text* t : {txtCoin, txtprofileCoin, txtStoreCoin, txtChanceCoin})
        setText(t, coinText);
    if (coins != shownCoins_) {
        shownCoins_ = coins;
        menulog::coins(engine(), coins);
    }
    if (profileTxt) profileTxt->setText(name);
    if (!profileAvatar.empty()) show(profileAvatar[shownIndex(avatar, profileAvatar.size())], true);
    if (profileDice) {
        const auto dice = shownIndex(playerinfo::Dice(), kDiceCount);
        profileDice->sprite =
            engine().resources().loadSprite("Textures/dice/img/" + std::to_string(dice));
    }
    setText(winCount, std::to_string(playerinfo::WinCount()));
    setText(loseCount, std::to_string(playerinfo::LoseCount()));
}

}  // namespace game
