// The canvas of a game scene: the four seat panels, the waiting room, the end panel, the
// in-game menu and the notices. Names follow the paths the controller looks up.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/EndScreen.hpp"
#include "presentation/SeatLayout.hpp"
#include "scenes/game/GameSceneParts.hpp"

namespace scenes::detail {

using engine::GameObject;
using engine::Vec2;

GameObject& uiElement(engine::Scene& scene, const std::string& name, GameObject* parent, Vec2 at,
                      Vec2 size) {
    GameObject& o = scene.create(name, parent);
    o.addComponent<engine::RectTransform>().place(at, size);
    return o;
}

namespace {
// The local seat at the bottom, the opponents along the top between the zoom button in the
// top left corner and the menu button in the top right one: even a panel enlarged for its
// turn keeps clear of both.
constexpr std::array<Vec2, 4> kPanelAt{{{0, -520}, {-195, 520}, {0, 520}, {195, 520}}};
constexpr Vec2 kZoomAt{-324, 580}, kMenuAt{324, 580};
// A balloon speaks from beside the local panel, out of the board's way, and from above an
// opponent's, below the top edge even when that panel is enlarged. The local seat's balloon
// is placed from its panel's centre, an opponent's from its panel's bottom edge (a device at
// another seat places them from there too).
constexpr Vec2 kLocalBalloonAt{205, 10}, kOpponentBalloonAt{0, 175};
constexpr engine::Color kInk{0.17f, 0.14f, 0.25f, 1};
constexpr engine::Color kPaper{1, 1, 1, 1};  // texts on the waiting room's blue

engine::Image& image(GameObject& o, engine::Resources& res, const std::string& sprite) {
    auto& img = o.addComponent<engine::Image>();
    if (!sprite.empty()) img.sprite = res.loadSprite(sprite);
    return img;
}

engine::Text& text(GameObject& o, std::string value, float size) {
    auto& t = o.addComponent<engine::Text>(std::move(value));
    t.fontSize = size;
    t.alignment = engine::Text::Alignment::MiddleCenter;
    return t;
}

GameObject& button(engine::Scene& scene, const std::string& name, GameObject* parent, Vec2 at,
                   engine::Component& target, const std::string& operation,
                   const std::string& sprite) {
    GameObject& o = uiElement(scene, name, parent, at, {64, 64});
    image(o, scene.engine().resources(), sprite);
    o.addComponent<engine::Button>().bind(target, operation);
    return o;
}

// 18 avatar pictures under `bg`, hidden by scale 0 until one is chosen, each with its "Avatar".
// Nothing but the eye reads them: a scene built for a run nobody watches goes without (there
// are twelve such sets, two fifths of the scene's objects).
void avatarPictures(engine::Scene& scene, GameObject& bg) {
    if (!scene.engine().watched()) return;
    for (int i = 0; i < 18; ++i) {
        GameObject& slot = uiElement(scene, "avatar_" + std::to_string(i), &bg, {0, 0}, {110, 110});
        slot.setLocalScale(0);
        GameObject& pic = uiElement(scene, "Avatar", &slot, {0, 0}, {110, 110});
        pic.addComponent<engine::Image>();
    }
}

void seatPanel(engine::Scene& scene, GameObject& players, int s, game::Manager& m) {
    engine::Resources& res = scene.engine().resources();
    GameObject& panel = uiElement(scene, "player_" + std::to_string(s), &players,
                                  kPanelAt[static_cast<std::size_t>(s)], {220, 150});
    panel.setLocalScale(m.initscale[static_cast<std::size_t>(s)]);
    image(panel, res, "Textures/ui/panel/" + std::to_string(s));
    m.avatarUi[static_cast<std::size_t>(s)] = &panel;
    GameObject& bg = uiElement(scene, "avatarbg", &panel, {-60, 0}, {110, 110});
    avatarPictures(scene, bg);
    GameObject& bar = uiElement(scene, "filler", &panel, {0, -70}, {200, 12});
    m.filler[static_cast<std::size_t>(s)] = &image(bar, res, "Textures/ui/timer");
    m.filler[static_cast<std::size_t>(s)]->setFillAmount(0);
    // Inside the panel picture's name plate (110 wide at (49, 29)), clear of its rim.
    text(uiElement(scene, "name", &panel, {49, 29}, {96, 30}), "", 22);
    for (int k = 0; k < 3; ++k)
        image(
            uiElement(scene, "light_" + std::to_string(k), &panel, {20.0f + 30 * k, -30}, {24, 24}),
            res, "Textures/ui/timeout");
    for (const char* marker : {"role", "myturn", "opturn"}) {
        GameObject& o = uiElement(scene, marker, &panel, {0, 80}, {40, 40});
        image(o, res, std::string("Textures/ui/") + marker);
        o.setActive(false);
    }
    // The balloon holds its picture, an emoji and a phrase; none of them takes presses.
    GameObject& balloon = uiElement(scene, "balloon", &panel,
                                    s == 0 ? kLocalBalloonAt : kOpponentBalloonAt, {160, 80});
    m.Chatballon[static_cast<std::size_t>(s)] = &balloon;
    if (s != 0) game::anchorBalloon(balloon, false);
    image(uiElement(scene, "ballonimage", &balloon, {0, 0}, {160, 80}), res,
          "Textures/ui/chatballoon")
        .raycastTarget = false;
    // The picture's body stands above its tail.
    GameObject& emoji = uiElement(scene, "Image", &balloon, {0, 6}, {56, 56});
    m.emojishow[static_cast<std::size_t>(s)] = &image(emoji, res, "");
    m.emojishow[static_cast<std::size_t>(s)]->raycastTarget = false;
    m.emojishow[static_cast<std::size_t>(s)]->preserveAspect = true;
    GameObject& msg = uiElement(scene, "Text", &balloon, {0, 6}, {146, 56});
    m.msgshow[static_cast<std::size_t>(s)] = &text(msg, "", 24);
    m.msgshow[static_cast<std::size_t>(s)]->color = kInk;
    emoji.setActive(false);
    msg.setActive(false);
    balloon.setActive(false);
}

// The waiting room as seat 0 sees it: its own slot at the bottom, the others along the top
// in seat order, as the seat panels stand (a device at another seat turns them).
void waitingRoom(engine::Scene& scene, GameObject& canvas, game::Manager& m) {
    GameObject& wait = uiElement(scene, "Waiting", &canvas, {0, 0}, {720, 1280});
    m.wait = &wait;
    image(uiElement(scene, "card", &wait, {0, 10}, {660, 860}), scene.engine().resources(),
          "Textures/ui/waiting");
    for (int s = 0; s < 4; ++s) {
        const game::SeatPlace& at = game::seatPlace(s);
        GameObject& bg =
            uiElement(scene, "avatarbg_" + std::to_string(s), &wait, at.slot, {150, 150});
        bg.setLocalScale({s == 0 ? 1 : 0.75f, s == 0 ? 1 : 0.75f, 1});
        avatarPictures(scene, bg);
        m.waitavatarUi.push_back(&bg);
        m.Waitusername[static_cast<std::size_t>(s)] =
            &text(uiElement(scene, "name", &bg, {0, -100}, {200, 40}), "", 24);
        m.Waitusername[static_cast<std::size_t>(s)]->color = kPaper;
    }
    m.yourcolor = &text(uiElement(scene, "yourcolor", &wait, {0, 380}, {400, 50}), "", 34);
    m.txtRemainTime = &text(uiElement(scene, "time", &wait, {0, 10}, {200, 60}), "00:30", 40);
    m.ServerState = &text(uiElement(scene, "state", &wait, {0, -50}, {600, 40}), "", 24);
    m.txtRemainTime->color = m.ServerState->color = kPaper;
    wait.setActive(false);
}

void endPanel(engine::Scene& scene, GameObject& canvas, game::Manager& m) {
    engine::Resources& res = scene.engine().resources();
    GameObject& end = uiElement(scene, "endObj", &canvas, {0, 0}, {720, 1280});
    m.GameEndobj = &end;
    GameObject& bg = uiElement(scene, "bg", &end, {0, 0}, {640, 1080});
    image(bg, res, "Textures/ui/endpanel");
    // The account of the match is only read by the eye, and only once the match is over (the
    // controller fills it if it is there): a scene built for a run nobody watches goes without.
    if (scene.engine().watched()) game::EndScreen::build(scene, bg);
    // The player's own avatar stands between the two buttons; the result shows one of the
    // four, so they share the place.
    for (int s = 0; s < 4; ++s) {
        GameObject& slot =
            uiElement(scene, "avatarbg_" + std::to_string(s), &bg, {0, -462}, {110, 110});
        avatarPictures(scene, slot);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject& win = uiElement(scene, "win_" + std::to_string(i), &bg, {0, 452}, {500, 200});
        image(win, res, "Textures/ui/win_" + std::to_string(i));
        win.setActive(false);
        m.winEffect.push_back(&win);
    }
    GameObject& lose = uiElement(scene, "lose", &bg, {0, 452}, {500, 200});
    image(lose, res, "Textures/ui/lose");
    lose.setActive(false);
    m.loseEffect = &lose;
    button(scene, "again", &bg, {-185, -462}, m, "reloadScene", "Textures/ui/btn/BTN-Again")
        .getComponent<engine::RectTransform>()
        ->setSizeDelta({96, 96});
    button(scene, "home", &bg, {185, -462}, m, "exit", "Textures/ui/btn/BTN-Home")
        .getComponent<engine::RectTransform>()
        ->setSizeDelta({96, 96});
    // Beside the banner: the chat with the others once the race is run.
    button(scene, "chat", &bg, {262, 468}, m, "openEndChat", "Textures/ui/btn/BTN-Chat")
        .getComponent<engine::RectTransform>()
        ->setSizeDelta({76, 76});
    end.setLocalScale(0);
    end.setActive(false);
}

void inGameMenu(engine::Scene& scene, GameObject& canvas, game::Manager& m) {
    GameObject& menu = uiElement(scene, "menu", &canvas, kMenuAt, {64, 64});
    GameObject& rest = uiElement(scene, "btnMrnuGroup", &menu, {0, 0}, {64, 64});
    m.btnMrnuGroup = &rest;
    m.btnchat =
        &button(scene, "btnchat", &menu, {0, 0}, m, "OnMenuClick", "Textures/ui/btn/BTN-Chat");
    m.btnsound = &button(scene, "btnsound", &menu, {0, 0}, m, "btnsoundclick", "");
    m.btnmusic = &button(scene, "btnmusic", &menu, {0, 0}, m, "btnmusicclick", "");
    m.btnback = &button(scene, "btnback", &menu, {0, 0}, m, "exit", "Textures/ui/btn/BTN-Back");
    // Made last, so that it lies on top of the folded buttons and takes the press.
    button(scene, "btnmenu", &menu, {0, 0}, m, "OnMenuClick", "Textures/ui/btn/BTN-Menu");
    m.switches.btnmusic = m.btnmusic->getComponent<engine::Image>();
    m.switches.btnsound = m.btnsound->getComponent<engine::Image>();
    m.btnzoom =
        &button(scene, "btnzoom", &canvas, kZoomAt, m, "Zoom_", "Textures/ui/btn/BTN-Eye-Zoom");
}

void notices(engine::Scene& scene, GameObject& canvas, game::Manager& m) {
    engine::Resources& res = scene.engine().resources();
    for (int i = 0; i < 3; ++i) {
        GameObject& page =
            uiElement(scene, "help_" + std::to_string(i), &canvas, {0, 0}, {640, 900});
        image(page, res, "Textures/ui/help/" + std::to_string(i));
        page.setActive(false);
        m.helpgame[static_cast<std::size_t>(i)] = &page;
    }
    for (auto [name, field] : {std::pair{"nomonry", &m.nomonry}, std::pair{"dc", &m.dc}}) {
        GameObject& o = uiElement(scene, name, &canvas, {0, 0}, {500, 300});
        image(o, res, std::string("Textures/ui/") + name).preserveAspect = true;
        o.setActive(false);
        *field = &o;
    }
    button(scene, "btnretry", m.dc, {0, -190}, m, "retryConnection", "Textures/ui/btn/BTN-Again");
}
}  // namespace

void buildCanvas(engine::Scene& scene, game::Manager& m) {
    GameObject& canvas = scene.create("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& ui = uiElement(scene, "ui", &canvas, {0, 0}, {720, 1280});
    GameObject& players = uiElement(scene, "players", &ui, {0, 0}, {720, 1280});
    for (int s = 0; s < 4; ++s) seatPanel(scene, players, s, m);
    waitingRoom(scene, canvas, m);
    // The sticker panel and the end-of-match chat only take a person's presses and show
    // texts: a scene built for a run nobody watches goes without them.
    const bool watched = scene.engine().watched();
    if (watched) stickerButton(scene, canvas, m);
    endPanel(scene, canvas, m);
    if (watched) endChat(scene, canvas, m);
    inGameMenu(scene, canvas, m);
    notices(scene, canvas, m);
}

}  // namespace scenes::detail
