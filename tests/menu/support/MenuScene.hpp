#pragma once

// The real main menu scene, headless: the scene the game builds, a profile in memory, a
// clock fixed at a known local time, and presses and typing through the controls by name,
// as a player's taps would reach them. The event log is kept in memory for reading back.
// Requests go to a backend stand-in on loopback when a test gives one, else nowhere (every
// request fails, as with no network).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoggedEvents.hpp"
#include "engine/core/Engine.hpp"
#include "engine/net/curl/CurlHttp.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "game/Manager.hpp"
#include "menu/MainMenu.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace menutest {

inline constexpr float kFrame = 1.0f / 60.0f;
// 2026-12-25 12:00:00 UTC; local time is UTC here.
inline constexpr std::int64_t kChristmasNoon = 1798200000;

struct MenuScene : ::testing::Test {
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine{20261225};

    MenuScene() {
        engine.clock().set(kChristmasNoon, 0);
        // A fresh profile: the values an earlier test read stay behind in the class otherwise.
        game::playerinfo::resetFields();
        game::playerinfo::useStore(&store, &engine.random(), &engine.clock());
        scenes::registerScenes(engine);
        engine.log().openInMemory();
    }
    ~MenuScene() override {
        game::Manager::backendHost.clear();
        game::playerinfo::useStore(nullptr, nullptr, nullptr);
    }

    // Requests go to `base` (a backend stand-in's or the real backend's) through curl.
    void useBackend(const std::string& base) {
        engine.setHttp(engine::makeCurlHttp({}));
        game::Manager::backendHost = base;
    }

    // Loads the menu and runs its first frame (the scene start).
    void open() {
        engine.loadScene(scenes::kMainMenuScene);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    game::MainMenu& menu() {
        const auto all = engine.scene()->findComponents<game::MainMenu>();
        EXPECT_EQ(all.size(), 1u) << "the scene holds one MainMenu";
        return *all.at(0);
    }
    engine::GameObject* find(const std::string& nameOrPath) {
        return engine.scene()->find(nameOrPath);
    }
    // Presses the control as a tap would; fails the test when there is none or it took no
    // press (hidden, disabled).
    void press(const std::string& nameOrPath) {
        engine::GameObject* o = find(nameOrPath);
        ASSERT_NE(o, nullptr) << "no control '" << nameOrPath << "'";
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << "'" << nameOrPath << "' is no button";
        EXPECT_TRUE(b->click()) << "'" << nameOrPath << "' took no press";
        frames(1);
    }
    void type(const std::string& nameOrPath, const std::string& text) {
        engine::GameObject* o = find(nameOrPath);
        ASSERT_NE(o, nullptr) << "no input '" << nameOrPath << "'";
        auto* f = o->getComponent<engine::InputField>();
        ASSERT_NE(f, nullptr) << "'" << nameOrPath << "' is no input";
        f->focus();
        f->typeText(text);
        f->unfocus();
        frames(1);
    }
    bool shown(const std::string& nameOrPath) {
        engine::GameObject* o = find(nameOrPath);
        return o && o->activeInHierarchy();
    }
    std::vector<nlohmann::json> events(const std::string& ev) const {
        return testing_support::loggedEvents(engine.log().lines(), ev);
    }
};

}  // namespace menutest
