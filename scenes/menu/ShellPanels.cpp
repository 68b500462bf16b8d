// The panels of the shell: home, help and the two map selections.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/menu/MenuSceneParts.hpp"
#include "scenes/menu/ShellParts.hpp"

namespace scenes::menu {

using engine::GameObject;
using engine::Vec2;

namespace {
// Home. The play button slides in from the left to its place at the top of the panel; the
// other features sit in a grid under it, the help across the bottom.
constexpr engine::Vec3 kPlayStart{-720, 350, 0};
constexpr Vec2 kPlaySize{640, 170}, kPlayTileSize{310, 170};
constexpr Vec2 kTileSize{310, 200};
struct Tile {
    const char* name;
    Vec2 at;
    const char* operation;
    const char* sprite;
};
constexpr std::array<Tile, 4> kTiles{{
    {"btnstore", {-160, 110}, "OnPanelClick_2", "Textures/menu/tile_store"},
    {"btnchance", {160, 110}, "OnPanelClick_4", "Textures/menu/tile_wheel"},
    {"btnprofile", {-160, -120}, "OnPanelClick_1", "Textures/menu/tile_profile"},
    {"btnreport", {160, -120}, "OnPanelClick_7", "Textures/menu/tile_report"},
}};
constexpr Vec2 kHelpTileAt{0, -330}, kHelpTileSize{630, 110};

// Map panels: a title, then the three maps down the panel, each with a line under it.
constexpr Vec2 kTitleAt{30, 450}, kTitleSize{480, 60};
constexpr float kMapTop = 275, kMapStep = 250;
constexpr Vec2 kMapSize{560, 200};
constexpr float kMapLineBelow = 122;
constexpr std::array<const char*, 3> kMapNames{"Jungle", "Mountains", "Volcano"};
constexpr std::array<int, 3> kOnlineCoins{100, 5000, 10000};

// Help: the pages of the game's own help, turned by two arrows; the close control leaves.
constexpr int kHelpPages = 3;
constexpr Vec2 kPageAt{0, -10}, kPageSize{600, 843};
constexpr Vec2 kPrevAt{-250, -470}, kNextAt{250, -470}, kPageNumberAt{0, -470};
}  // namespace

void backControl(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    button(scene, "back", &panel, {-300, 450}, {64, 64}, m, "OnPanelClick_0",
           "Textures/ui/btn/BTN-Home");
}

void buildHomePanel(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& play = element(scene, "btnplay", &panel, {kPlayStart.x, kPlayStart.y}, kPlaySize);
    m.btnplay = play.getComponent<engine::RectTransform>();
    button(scene, "btnonline", &play, {-162, 0}, kPlayTileSize, m, "OnPanelClick_5",
           "Textures/menu/play_online");
    button(scene, "btnoffline", &play, {162, 0}, kPlayTileSize, m, "OnPanelClick_6",
           "Textures/menu/play_offline");
    for (const Tile& t : kTiles)
        button(scene, t.name, &panel, t.at, kTileSize, m, t.operation, t.sprite);
    button(scene, "btnhelp", &panel, kHelpTileAt, kHelpTileSize, m, "showhelp_",
           "Textures/menu/tile_help");
}

void buildHelpPanel(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    // The pages are a scene matter: which one shows is kept here, not by the menu.
    auto pages = std::make_shared<std::array<GameObject*, kHelpPages>>();
    auto shown = std::make_shared<int>(0);
    for (int i = 0; i < kHelpPages; ++i) {
        GameObject& page = element(scene, "page_" + std::to_string(i), &panel, kPageAt, kPageSize);
        picture(page, "Textures/ui/help/" + std::to_string(i));
        page.setActive(i == 0);
        (*pages)[static_cast<std::size_t>(i)] = &page;
    }
    engine::Text& number = label(element(scene, "pagenumber", &panel, kPageNumberAt, {200, 50}),
                                 "1 / 3", 30, kMenuPaper);
    auto turn = [pages, shown, &number](int by) {
        (*pages)[static_cast<std::size_t>(*shown)]->setActive(false);
        *shown = (*shown + by + kHelpPages) % kHelpPages;
        (*pages)[static_cast<std::size_t>(*shown)]->setActive(true);
        number.text = std::to_string(*shown + 1) + " / " + std::to_string(kHelpPages);
    };
    GameObject& prev = element(scene, "prevpage", &panel, kPrevAt, {80, 80});
    picture(prev, "Textures/menu/arrow_left");
    prev.addComponent<engine::Button>().onClick([turn] { turn(-1); });
    GameObject& next = element(scene, "nextpage", &panel, kNextAt, {80, 80});
    picture(next, "Textures/menu/arrow_right");
    next.addComponent<engine::Button>().onClick([turn] { turn(1); });
    button(scene, "closehelp", &panel, {285, 440}, {64, 64}, m, "hidehelp",
           "Textures/ui/btn/BTN-Close");
}

void buildMapPanel(engine::Scene& scene, game::MainMenu& m, GameObject& panel, bool online) {
    label(element(scene, "title", &panel, kTitleAt, kTitleSize),
          online ? "Play online" : "Play against the computer", 36, kMenuPaper);
    const std::string operation = online ? "mapClick_" : "mapClickOffline_";
    for (int id = 0; id < 3; ++id) {
        const auto k = static_cast<std::size_t>(id);
        const float y = kMapTop - kMapStep * static_cast<float>(id);
        GameObject& map =
            button(scene, "map_" + std::to_string(id), &panel, {0, y}, kMapSize, m,
                   operation + std::to_string(id), "Textures/mapselect/" + std::to_string(id));
        // Offline, maps 1 and 2 show whether they are open (the menu swaps the picture).
        if (!online && id > 0) m.mappic.push_back(map.getComponent<engine::Image>());
        const std::string line = online ? std::string(kMapNames[k]) + ": " +
                                              std::to_string(kOnlineCoins[k]) + " coins needed"
                                 : id == 0
                                     ? std::string(kMapNames[k])
                                     : std::string(kMapNames[k]) + ": opened by playing it online";
        label(
            element(scene, "line_" + std::to_string(id), &panel, {0, y - kMapLineBelow}, {600, 40}),
            line, 24, online ? kMenuGold : kMenuPaper);
    }
}

}  // namespace scenes::menu
