// The display stays awake exactly while the game asks for it: SDL's own habit of keeping it
// awake from the start gives way to the game's setting at the first frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.hpp"
#include "engine/sdl/GameView.hpp"
#include "scenes/AssetDir.hpp"
#include "support/OffscreenWindow.hpp"

TEST(ScreenSleepTest, TheWindowFollowsTheGamesSleepSettingFrameByFrame) {
    windowtest::useOffscreenDrivers();
    std::string error;
    auto view = engine::sdl::GameView::open({200, 300, "test", true}, scenes::assetDir(), &error);
    ASSERT_TRUE(view) << error;
    engine::Engine engine;
    view->connect(engine);
    engine.registerScene("Test", [](engine::Scene&) {});
    engine.loadScene("Test");
    SDL_DisableScreenSaver();  // as SDL leaves it when its video starts

    view->draw(engine);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system's own setting until told otherwise";
    engine.screen().sleepTimeout = engine::Screen::NeverSleep;
    view->draw(engine);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    view->draw(engine);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "it stays awake on later frames";
    engine.screen().sleepTimeout = engine::Screen::SystemSetting;
    view->draw(engine);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}
