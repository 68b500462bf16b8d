// The main menu scene: camera, backdrop, sound player and music, and on the canvas the
// header, the eight panels, the settings buttons and the notices over everything.

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "menu/MenuLog.hpp"
#include "scenes/menu/MenuSceneParts.hpp"
#include "scenes/menu/ShellParts.hpp"
#include "sound/soundPlay.hpp"

namespace scenes {

using engine::GameObject;
using engine::Vec2;

namespace menu {
namespace {
// The header runs along the top; every panel fills the area under it.
constexpr Vec2 kHeaderAt{0, 565}, kHeaderSize{700, 130};
constexpr Vec2 kPanelAt{0, -80}, kPanelSize{680, 1000};
constexpr Vec2 kAvatarAt{-280, 0}, kAvatarSize{100, 100};
constexpr Vec2 kNameAt{-120, 24}, kNameSize{230, 44};
constexpr Vec2 kCoinIconAt{-210, -28}, kCoinsAt{-105, -28}, kCoinsSize{150, 40};
// The settings button sits at the header's right end, on the canvas (it stays when the header
// hides); its buttons unfold to its left, clear of the name and the coins.
constexpr Vec2 kSettingsAt{kHeaderAt.x + 300, kHeaderAt.y};

void sprite(GameObject& o, const std::string& path, int order) {
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.sprite = o.scene().engine().resources().loadSprite(path);
    r.order = order;
}

void clips(engine::Resources& res, game::MainMenu& m) {
    m.button = res.loadClip("Sounds/button");
    m.Spin = res.loadClip("Sounds/single_dice");  // dice rattling, as the wheel's pegs do
    m.coinup = res.loadClip("Sounds/Coin");
}

// The header: the player's avatar (one picture per avatar, one shown), name and coins.
void header(engine::Scene& scene, game::MainMenu& m, GameObject& canvas) {
    GameObject& h = element(scene, "coin_avatar", &canvas, kHeaderAt, kHeaderSize);
    picture(h, "Textures/menu/header");
    m.coin_avatar = &h;
    GameObject& frame = element(scene, "avatar", &h, kAvatarAt, kAvatarSize);
    for (int i = 0; i < game::MainMenu::kAvatarCount; ++i) {
        GameObject& pic =
            element(scene, "AvatarImg_" + std::to_string(i), &frame, {0, 0}, kAvatarSize);
        picture(pic, "Textures/avatar/img/0/" + std::to_string(i));
        pic.setActive(false);
        m.AvatarImg.push_back(&pic);
    }
    m.username = &label(element(scene, "username", &h, kNameAt, kNameSize), "", 30, kMenuPaper);
    picture(element(scene, "coin", &h, kCoinIconAt, {40, 40}), "Textures/menu/coin");
    m.txtCoin = &label(element(scene, "txtCoin", &h, kCoinsAt, kCoinsSize), "", 30, kMenuGold);
}

// The settings group: the menu button on the anchor, and under it the sound, music and leave
// buttons that gather at the anchor while folded.
void settings(engine::Scene& scene, game::MainMenu& m, GameObject& canvas) {
    GameObject& group = element(scene, "settings", &canvas, kSettingsAt, {64, 64});
    GameObject& anchor = element(scene, "btnMrnuGroup", &group, {0, 0}, {64, 64});
    m.btnMrnuGroup = anchor.getComponent<engine::RectTransform>();
    GameObject& sound = button(scene, "btnsound", &group, {0, 0}, {64, 64}, m, "btnsoundclick",
                               "Textures/ui/btn/BTN-Sound-On");
    GameObject& music = button(scene, "btnmusic", &group, {0, 0}, {64, 64}, m, "btnmusicclick",
                               "Textures/ui/btn/BTN-Music-On");
    GameObject& back =
        button(scene, "btnback", &group, {0, 0}, {64, 64}, m, "exit", "Textures/ui/btn/BTN-Back");
    m.btnsound = sound.getComponent<engine::RectTransform>();
    m.btnmusic = music.getComponent<engine::RectTransform>();
    m.btnback = back.getComponent<engine::RectTransform>();
    m.switches.btnsound = sound.getComponent<engine::Image>();
    m.switches.btnmusic = music.getComponent<engine::Image>();
    // Last, so that the folded buttons lie under it and a press reaches the menu button.
    button(scene, "btnmenu", &group, {0, 0}, {64, 64}, m, "OnMenuClick",
           "Textures/ui/btn/BTN-Menu");
}

// The not-enough-coins notice of the map selection, closed by its own control.
void noMoney(engine::Scene& scene, game::MainMenu& m, GameObject& canvas) {
    GameObject& n = element(scene, "nomoney", &canvas, {0, 0}, {500, 300});
    picture(n, "Textures/ui/nomonry");
    closer(scene, n, {220, 120}, n, "nomoney", true);
    n.setActive(false);
    m.nomoney = &n;
}

// The no-connection notice: the menu goes on with the local profile; retry loads it afresh.
void noConnection(engine::Scene& scene, game::MainMenu& m, GameObject& canvas) {
    GameObject& dc = element(scene, "DCobj", &canvas, {0, 0}, {560, 240});
    picture(dc, "Textures/init/dc");
    label(element(scene, "text", &dc, {0, -72}, {520, 40}), "The profile could not be refreshed",
          20);
    button(scene, "retry", &dc, {190, -72}, {64, 64}, m, "reload", "Textures/ui/btn/BTN-Again");
    closer(scene, dc, {250, 90}, dc, "DCobj", true);
    dc.setActive(false);
    m.DCobj = &dc;
}

// The cover shown from a map's choice until its scene has loaded.
void loadingCover(engine::Scene& scene, game::MainMenu& m, GameObject& canvas) {
    GameObject& cover = element(scene, "loading", &canvas, {0, 0}, {720, 1280});
    picture(cover, "").color = {0.08f, 0.06f, 0.14f, 0.75f};
    label(element(scene, "text", &cover, {0, 0}, {600, 80}), "Loading...", 48, kMenuPaper);
    cover.setActive(false);
    m.loading = &cover;
}
}  // namespace
}  // namespace menu

void buildMainMenuScene(engine::Scene& scene) {
    engine::Engine& engine = scene.engine();
    engine::Resources& res = engine.resources();

    GameObject& cameraObj = scene.create("Main Camera");
    cameraObj.setTag("MainCamera");
    cameraObj.setLocalPosition({0, 0, -10});
    auto& camera = cameraObj.addComponent<engine::Camera>();
    camera.orthographicSize = 6.4f;
    menu::sprite(scene.create("background"), "Textures/init/background", -10);

    GameObject& soundObj = scene.create("SoundPlayer");
    soundObj.addComponent<engine::AudioSource>();
    soundObj.addComponent<game::soundPlay>();
    GameObject& music = scene.create("Music");
    auto& musicSource = music.addComponent<engine::AudioSource>();
    musicSource.clip = res.loadClip("Sounds/music/menu");
    musicSource.playWhenShown = true;

    GameObject& controllerObj = scene.create("MainMenu");
    auto& m = controllerObj.addComponent<game::MainMenu>();
    m.camera = &camera;
    m.musicObj = &music;
    m.switches.musicObj = &music;
    menu::clips(res, m);

    GameObject& canvas = scene.create("Canvas");
    canvas.addComponent<engine::Canvas>();
    m.parent = &canvas;
    GameObject& panels = menu::element(scene, "panels", &canvas, {0, 0}, {720, 1280});
    for (int id = 0; id < game::MainMenu::kPanelCount; ++id) {
        GameObject& p = menu::element(scene, "Panel_" + std::to_string(id), &panels, menu::kPanelAt,
                                      menu::kPanelSize);
        // Home lies on the backdrop; every other panel on a plate of its own.
        if (id != game::MainMenu::kHomePanel) menu::picture(p, "Textures/menu/panel");
        p.setActive(false);
        m.Panel.push_back(&p);
    }
    menu::header(scene, m, canvas);
    menu::settings(scene, m, canvas);
    menu::buildHomePanel(scene, m, *m.Panel[game::MainMenu::kHomePanel]);
    menu::buildHelpPanel(scene, m, *m.Panel[game::MainMenu::kHelpPanel]);
    menu::buildMapPanel(scene, m, *m.Panel[game::MainMenu::kOnlineMapsPanel], true);
    menu::buildMapPanel(scene, m, *m.Panel[game::MainMenu::kOfflineMapsPanel], false);
    menu::buildProfilePanel(scene, m, *m.Panel[game::MainMenu::kProfilePanel]);
    menu::buildStorePanel(scene, m, *m.Panel[game::MainMenu::kStorePanel]);
    menu::buildWheelPanel(scene, m, *m.Panel[game::MainMenu::kWheelPanel], canvas);
    menu::buildReportPanel(scene, m, *m.Panel[game::MainMenu::kReportPanel]);
    for (int id = 1; id < game::MainMenu::kPanelCount; ++id)
        if (id != game::MainMenu::kHelpPanel) menu::backControl(scene, m, *m.Panel[id]);
    menu::noMoney(scene, m, canvas);
    menu::noConnection(scene, m, canvas);
    menu::buildNewsDialog(scene, m, canvas);
    menu::loadingCover(scene, m, canvas);
}

}  // namespace scenes
