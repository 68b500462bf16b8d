// The board camera against the seat panels, in real scenes of every map: whatever the camera
// shows of the board lies in the canvas and under no panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/render/Viewport.hpp"
#include "engine/ui/RectTransform.hpp"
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

class CameraLayoutTest : public ::testing::TestWithParam<int> {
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
        for (int s = 0; s < 4; ++s)
            manager().avatarUi[static_cast<std::size_t>(s)]->setLocalScale(
                s == 0 ? kLocalPanelPeak : kOpponentPanelPeak);
    }
    void TearDown() override { game::playerinfo::useStore(nullptr, nullptr, nullptr); }

    game::Manager& manager() const { return *game::Manager::getinstance; }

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

TEST_P(CameraLayoutTest, WholeBoardViewShowsEverySquareBetweenThePanels) {
    if (manager().zoom) manager().Zoom_();
    settleCamera();
    const auto numbers = squareNumbers();
    ASSERT_GT(numbers.size(), 90u);
    for (int n : numbers) EXPECT_EQ(hidden(n), "");
}

TEST_P(CameraLayoutTest, FollowViewKeepsThePieceAndTheSquaresAheadClear) {
    if (!manager().zoom) manager().Zoom_();
    const int seat = manager().turn;
    game::player& piece = *manager().seat(seat);
    const int end = manager().endpoint;
    for (int n = 0; n < end; ++n) {
        engine::GameObject* sq = manager().squareObject(n);
        if (!sq) continue;
        // The seat keeps its turn however long the walk over the board takes.
        manager().filler[static_cast<std::size_t>(seat)]->setFillAmount(1);
        piece.gameObject().setPosition(sq->position());
        piece.lastPoint = n;
        settleCamera();
        // A throw of six walks at most six squares before the next look.
        for (int ahead = n; ahead <= std::min(n + 6, end); ++ahead)
            EXPECT_EQ(hidden(ahead), "") << "with the piece on square " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, CameraLayoutTest, ::testing::Values(0, 1, 2),
                         [](const auto& map) { return "Map" + std::to_string(map.param); });
