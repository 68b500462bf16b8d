// What a player must see of the board, in real scenes of every map: whatever the camera shows
// of the board lies in the canvas and under no seat panel nor the dice of any seat, and no
// prop covers a square's number.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/render/Viewport.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/board/wapoint.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The largest the turn start makes a panel: the local seat's a tenth above its rest scale,
// an opponent's 0.85.
constexpr float kLocalPanelPeak = 1.1f, kOpponentPanelPeak = 0.85f;

class BoardLayoutTest : public ::testing::TestWithParam<int> {
protected:
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    engine::Engine engine{1};

    void SetUp() override {
        game::Server::resetSeatTable();
        game::playerinfo::useStore(&prefs, &engine.random(), &engine.clock());
        scenes::prepareOfflineMatch(engine);
        scenes::registerScenes(engine);
        const std::string scene = "GameScene_" + std::to_string(GetParam());
        ASSERT_TRUE(engine.loadScene(scene)) << scene;
        engine.step(kFrame);
        ASSERT_NE(game::Manager::getinstance, nullptr);
        for (int i = 0; i < 600 && !manager().ready; ++i) engine.step(kFrame);
        ASSERT_TRUE(manager().ready) << "the match starts";
        for (int s = 0; s < 4; ++s) diceOfSeat[static_cast<std::size_t>(s)] = diceOnTurnOf(s);
        manager().findTurn(3);  // seat 0 plays on
        enlargePanels();
    }
    void TearDown() override { game::playerinfo::useStore(nullptr, nullptr, nullptr); }

    game::Manager& manager() const { return *game::Manager::getinstance; }

    void enlargePanels() {
        for (int s = 0; s < 4; ++s)
            manager().avatarUi[static_cast<std::size_t>(s)]->setLocalScale(
                s == 0 ? kLocalPanelPeak : kOpponentPanelPeak);
    }

    // What the dice cover on seat `s`'s turn: its panel at its largest, either die enlarged
    // as the chosen one.
    engine::Rect diceOnTurnOf(int s) {
        manager().findTurn(s == 0 ? 3 : s - 1);
        EXPECT_EQ(manager().turn, s);
        enlargePanels();
        engine::Rect covered{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (engine::Image* die : manager().dice->diceImg) {
            engine::GameObject& o = die->gameObject();
            o.setLocalScale(1.2f);
            const engine::Rect r = o.getComponent<engine::RectTransform>()->canvasRect();
            o.setLocalScale(1);
            covered.min = {std::min(covered.min.x, r.min.x), std::min(covered.min.y, r.min.y)};
            covered.max = {std::max(covered.max.x, r.max.x), std::max(covered.max.y, r.max.y)};
        }
        return covered;
    }
    std::array<engine::Rect, 4> diceOfSeat{};

    void settleCamera() {
        // The camera covers four times the frame's share of the way; a quarter second arrives.
        engine.step(0.25f);
    }

    std::vector<engine::Rect> panels() const {
        std::vector<engine::Rect> out;
        for (engine::GameObject* p : manager().avatarUi)
            out.push_back(p->getComponent<engine::RectTransform>()->canvasRect());
        return out;
    }

    // Where the window draws a scene point, in canvas units, as the painter projects it.
    engine::Vec2 onCanvas(engine::Vec3 at) const {
        const engine::Viewport v = engine::Viewport::fit(720, 1280, {720, 1280});
        const engine::Camera& cam = *manager().mycamera;
        const engine::Vec3 c = cam.gameObject().position();
        return v.pixelToCanvas(v.sceneToPixel({at.x, at.y}, {c.x, c.y}, cam.orthographicSize));
    }

    // Empty when the square's centre is seen and clear of every panel.
    std::string hidden(int number) const {
        engine::GameObject* sq = manager().squareObject(number);
        if (!sq) return {};
        const engine::Vec2 c = onCanvas(sq->position());
        const std::string where = "square " + std::to_string(number) + " at (" +
                                  std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        if (std::abs(c.x) > 360 || std::abs(c.y) > 640) return where + " is off the canvas";
        const auto rects = panels();
        for (std::size_t s = 0; s < rects.size(); ++s)
            if (rects[s].contains(c))
                return where + " is under seat " + std::to_string(s) + "'s panel";
        for (std::size_t s = 0; s < diceOfSeat.size(); ++s)
            if (diceOfSeat[s].contains(c))
                return where + " is under the dice of seat " + std::to_string(s) + "'s turn";
        return {};
    }

    std::vector<int> squareNumbers() const {
        std::vector<int> out;
        for (int n = 0; n < 2000; ++n)
            if (manager().squareObject(n)) out.push_back(n);
        return out;
    }
};

}  // namespace

TEST_P(BoardLayoutTest, WholeBoardViewShowsEverySquareBetweenThePanels) {
    if (manager().zoom) manager().Zoom_();
    settleCamera();
    const auto numbers = squareNumbers();
    ASSERT_GT(numbers.size(), 90u);
    for (int n : numbers) EXPECT_EQ(hidden(n), "");
}

TEST_P(BoardLayoutTest, WholeBoardViewStaysPutFromTurnToTurn) {
    // The room kept for the dice is every seat's, so the board does not breathe each turn.
    if (manager().zoom) manager().Zoom_();
    settleCamera();
    const engine::Camera& cam = *manager().mycamera;
    const float size = cam.orthographicSize;
    const engine::Vec3 at = cam.gameObject().position();
    for (int s : {1, 2, 3, 0}) {
        manager().findTurn(s == 0 ? 3 : s - 1);
        settleCamera();
        EXPECT_FLOAT_EQ(cam.orthographicSize, size) << "on seat " << s << "'s turn";
        EXPECT_FLOAT_EQ(cam.gameObject().position().y, at.y) << "on seat " << s << "'s turn";
    }
}

TEST_P(BoardLayoutTest, FollowViewKeepsThePieceAndTheSquaresAheadClear) {
    if (!manager().zoom) manager().Zoom_();
    const int seat = manager().turn;
    game::player& piece = *manager().seat(seat);
    const int end = manager().endpoint;
    for (int n = 0; n < end; ++n) {
        engine::GameObject* sq = manager().squareObject(n);
        if (!sq) continue;
        // The seat keeps its turn however long the walk over the board takes.
        manager().fillTimer(seat);
        piece.gameObject().setPosition(sq->position());
        piece.lastPoint = n;
        settleCamera();
        // A throw of six walks at most six squares before the next look.
        for (int ahead = n; ahead <= std::min(n + 6, end); ++ahead)
            EXPECT_EQ(hidden(ahead), "") << "with the piece on square " << n;
    }
}

TEST_P(BoardLayoutTest, TheStartPadIsSeenWholeInBothViews) {
    // Nobody has moved yet: the pieces wait on the start pad, whose picture is 0.88 wide.
    const engine::Vec3 start = manager().seat(0)->gameObject().position();
    for (bool follow : {false, true}) {
        if (manager().zoom != follow) manager().Zoom_();
        settleCamera();
        for (float dx : {-0.44f, 0.44f}) {
            const engine::Vec2 c = onCanvas({start.x + dx, start.y, 0});
            EXPECT_LE(std::abs(c.x), 360) << (follow ? "follow view" : "whole board") << ", "
                                          << (dx < 0 ? "left" : "right") << " end";
        }
    }
}

TEST_P(BoardLayoutTest, SpidersLeaveTheSquareNumbersReadable) {
    // The board pictures paint each number 0.33 below its square's centre, up to about 0.3
    // wide and 0.2 tall with its rim; a spider's body fills about 0.44 of its picture.
    constexpr float kNumberBelow = 0.33f, kSpiderHalf = 0.22f;
    constexpr engine::Vec2 kNumberHalf{0.14f, 0.1f};
    engine::GameObject* spiders = engine.scene()->find("spiders");
    ASSERT_NE(spiders, nullptr);
    ASSERT_FALSE(spiders->children().empty());
    for (engine::GameObject* spider : spiders->children()) {
        const engine::Vec3 at = spider->position();
        for (int n : squareNumbers()) {
            const engine::Vec3 sq = manager().squareObject(n)->position();
            const bool covered = std::abs(sq.x - at.x) < kSpiderHalf + kNumberHalf.x &&
                                 std::abs(sq.y - kNumberBelow - at.y) < kSpiderHalf + kNumberHalf.y;
            EXPECT_FALSE(covered) << spider->name() << " covers the number of square " << n;
        }
    }
}

namespace {
struct Crowd {
    const char* name;
    std::vector<std::string> these, those;  // no element of one may overlap one of the other
};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

const std::vector<std::string> kPanels{"panel 0", "panel 1", "panel 2", "panel 3"};
const std::vector<std::string> kBalloons{"balloon 0", "balloon 1", "balloon 2", "balloon 3"};
const std::vector<std::string> kCornerButtons{"zoom", "menu"};
const std::vector<std::string> kOpenMenu{"chat", "sound", "music", "back"};
const std::vector<std::string> kDice{"dice 0", "dice 1", "dice 2", "dice 3"};
}  // namespace

TEST_P(BoardLayoutTest, CanvasElementsKeepOutOfEachOthersWay) {
    game::Manager& m = manager();
    for (engine::GameObject* b : m.Chatballon) b->setActive(true);
    m.OnMenuClick();
    for (int i = 0; i < 120; ++i) engine.step(kFrame);  // the menu unfolds a tenth a frame
    ASSERT_TRUE(m.btnmenuState);
    auto rect = [&](const std::string& name) {
        if (name.starts_with("dice ")) return diceOfSeat[std::stoul(name.substr(5))];
        engine::GameObject* o = nullptr;
        if (name.starts_with("panel ")) o = m.avatarUi[std::stoul(name.substr(6))];
        if (name.starts_with("balloon ")) o = m.Chatballon[std::stoul(name.substr(8))];
        if (name == "zoom") o = m.btnzoom;
        if (name == "menu") o = engine.scene()->find("/Canvas/menu/btnmenu");
        if (name == "chat") o = m.btnchat;
        if (name == "sound") o = m.btnsound;
        if (name == "music") o = m.btnmusic;
        if (name == "back") o = m.btnback;
        EXPECT_NE(o, nullptr) << name;
        return o ? o->getComponent<engine::RectTransform>()->canvasRect() : engine::Rect{};
    };
    const Crowd crowds[] = {
        {"enlarged panels and the corner buttons", kPanels, kCornerButtons},
        {"balloons and the corner buttons", kBalloons, kCornerButtons},
        {"the open menu and the panels", kOpenMenu, kPanels},
        {"the open menu and the balloons", kOpenMenu, kBalloons},
        {"the panels among themselves", {"panel 1", "panel 2"}, {"panel 2", "panel 3"}},
        {"the dice of each seat's turn and the panels", kDice, kPanels},
        {"the dice and the corner buttons", kDice, kCornerButtons},
        {"the dice and the balloons", kDice, kBalloons},
        {"the dice and the open menu", kDice, kOpenMenu},
    };
    for (const Crowd& c : crowds)
        for (const std::string& a : c.these)
            for (const std::string& b : c.those) {
                if (a == b) continue;
                EXPECT_FALSE(overlap(rect(a), rect(b))) << c.name << ": " << a << ", " << b;
            }
    const engine::Rect canvas{{-360, -640}, {360, 640}};
    for (const auto* group : {&kBalloons, &kDice})
        for (const std::string& b : *group) {
            const engine::Rect r = rect(b);
            EXPECT_TRUE(canvas.contains(r.min) && canvas.contains(r.max))
                << b << " inside the canvas";
        }
}

TEST_P(BoardLayoutTest, TheTurningFlowerCoversNoSquare) {
    // A square's tile is 0.46 across, the flower's picture 0.64 (and it pulses a little).
    constexpr float kClear = 0.23f + 0.35f;
    engine::GameObject* flower = engine.scene()->find("props/flower");
    ASSERT_NE(flower, nullptr);
    const engine::Vec3 at = flower->position();
    for (int n : squareNumbers()) {
        const engine::Vec3 sq = manager().squareObject(n)->position();
        EXPECT_GT(std::hypot(sq.x - at.x, sq.y - at.y), kClear) << "square " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, BoardLayoutTest, ::testing::Values(0, 1, 2),
                         [](const auto& map) { return "Map" + std::to_string(map.param); });
