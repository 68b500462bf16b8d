// A press in the window goes the whole way a player's does: an SDL mouse event, the event
// pump, the input queue, the button under the pointer and the game.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "engine/sdl/GameView.hpp"
#include "engine/ui/HitTest.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Dice.hpp"
#include "game/Manager.hpp"
#include "game/player.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/OffscreenWindow.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct ClickTest : ::testing::Test {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    std::unique_ptr<engine::sdl::GameView> view;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        windowtest::useOffscreenDrivers();
        std::string error;
        view = engine::sdl::GameView::open({450, 800, "test", true}, scenes::assetDir(), &error);
        ASSERT_TRUE(view) << error;
        engine = std::make_unique<engine::Engine>(7);
        view->connect(*engine);
        game::Server::resetSeatTable();
        game::playerinfo::useStore(&prefs, &engine->random(), &engine->clock());
        scenes::prepareOfflineMatch(*engine);
        scenes::registerScenes(*engine);
        ASSERT_TRUE(engine->loadScene("GameScene_0"));
    }
    void TearDown() override {
        engine.reset();
        game::playerinfo::useStore(nullptr, nullptr, nullptr);
    }
    void frame() {
        view->pumpInput(*engine);
        engine->step(kFrame);
        view->draw(*engine);
    }
    game::Dice& dice() { return *game::Manager::getinstance->dice; }
    // Runs until seat 0 may throw.
    void untilSeatZeroMayThrow() {
        for (int i = 0; i < 60 * 10; ++i) {
            frame();
            auto* m = game::Manager::getinstance;
            if (m && m->turn == 0 && m->players[0]->canMove &&
                dice().DiceState == game::DiceStates::Idle)
                return;
        }
        FAIL() << "seat 0 never got its turn";
    }
    // A left click at a canvas point, as SDL reports a real one (window pixels, y down).
    void click(engine::Vec2 canvasPoint) {
        const engine::Vec2 p = view->viewport().canvasToPixel(canvasPoint);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
            e.button.windowID = SDL_GetWindowID(view->window().window());
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
    }
    engine::Vec2 dieCentre(int i) {
        // The dice travel to the panel of the seat whose turn it is.
        engine::GameObject* die = engine->scene()->find("Dice/die_" + std::to_string(i));
        if (!die) {
            ADD_FAILURE() << "no die " << i;
            return {};
        }
        return die->getComponent<engine::RectTransform>()->canvasRect().centre();
    }
};
}  // namespace

TEST_F(ClickTest, ClickingDieZeroOnSeatZerosTurnThrowsTheDice) {
    untilSeatZeroMayThrow();
    click(dieCentre(0));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_GE(dice().DiceState, game::DiceStates::Throwing) << "the throw has begun";
    EXPECT_EQ(game::Manager::getinstance->turn, 0);
}

TEST_F(ClickTest, AClickOnNothingDoesNothing) {
    untilSeatZeroMayThrow();
    const engine::Vec2 empty{0, 150};  // the middle of the board: no control there
    ASSERT_EQ(engine::hitTest(*engine->scene(), empty), nullptr);
    click(empty);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(dice().DiceState, game::DiceStates::Idle);
    EXPECT_EQ(game::Manager::getinstance->turn, 0);
    EXPECT_TRUE(game::Manager::getinstance->players[0]->canMove) << "seat 0 still has to throw";
}

TEST_F(ClickTest, AClickOnTheBarsBesideTheBoardReachesNothing) {
    // A wide window: the board sits in the middle with bars on both sides.
    SDL_SetWindowSize(view->window().window(), 900, 800);
    untilSeatZeroMayThrow();
    const engine::sdl::SdlWindow& w = view->window();
    int width = 0, height = 0;
    w.outputSize(width, height);
    ASSERT_EQ(width, 900);
    const engine::Vec2 die = view->viewport().canvasToPixel(dieCentre(0));
    // The same height as die 0, but on the left bar.
    SDL_Event e{};
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10;
        e.button.y = static_cast<Sint32>(die.y);
        SDL_PushEvent(&e);
    }
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(dice().DiceState, game::DiceStates::Idle);
    click(dieCentre(0));  // and the die itself still works where it now is
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_GE(dice().DiceState, game::DiceStates::Throwing);
}

TEST_F(ClickTest, TheMenuButtonLiesOverTheFoldedButtonsAndOpensThem) {
    untilSeatZeroMayThrow();
    auto* m = game::Manager::getinstance;
    ASSERT_FALSE(m->btnmenuState);
    engine::GameObject* menu = engine->scene()->find("/Canvas/menu/btnmenu");
    ASSERT_NE(menu, nullptr);
    click(menu->getComponent<engine::RectTransform>()->canvasRect().centre());
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(m->btnmenuState) << "the press opened the menu";
    EXPECT_EQ(engine->scene()->name(), "GameScene_0") << "and did not leave through 'back'";
}

TEST_F(ClickTest, AgainOnTheEndPanelStartsANewMatch) {
    scenes::autoplaySeatZero(*engine);
    engine::LoopOptions loop;  // to the end of the match without drawing, then on screen
    loop.fast = true;
    loop.skipIdleFrames = true;
    loop.timeLimit = 3000;
    loop.finished = scenes::matchOver;
    engine::runFixedSteps(*engine, loop);
    ASSERT_TRUE(game::Manager::getinstance->GameEnd);
    for (int i = 0; i < 120; ++i) frame();  // the end panel scales in
    const int turnsPlayed = game::Manager::getinstance->turnsPlayed;
    ASSERT_GT(turnsPlayed, 4);
    engine::GameObject* again = engine->scene()->find("/Canvas/endObj/bg/again");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->activeInHierarchy());
    click(again->getComponent<engine::RectTransform>()->canvasRect().centre());
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_NE(game::Manager::getinstance, nullptr);
    EXPECT_LT(game::Manager::getinstance->turnsPlayed, 2) << "the scene was built anew";
    EXPECT_FALSE(game::Manager::getinstance->GameEnd);
    EXPECT_EQ(engine->scene()->name(), "GameScene_0");
}
