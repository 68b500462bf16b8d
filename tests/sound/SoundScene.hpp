#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Image.hpp"
#include "sound/SoundSwitches.hpp"
#include "sound/soundPlay.hpp"
#include "profile/playerinfo.hpp"

namespace menutest {

inline constexpr const char* kIsSound = "ovk_morvale_isSound";
inline constexpr const char* kIsMusic = "ovk_morvale_isMusic";

// A menu scene as the scene data makes it: a sound player with its source, the background
// music, and the two switch buttons. The preference store is the profile's.
struct SoundScene : ::testing::Test {
    engine::PrefStore store = engine::PrefStore::inMemory();
    engine::Engine engine;
    engine::SilentAudio* audio = nullptr;

    SoundScene() {
        game::playerinfo::useStore(&store, &engine.random(), &engine.clock());
        engine.registerScene("MainMenu", [](engine::Scene& s) {
            engine::GameObject& sound = s.create("soundPlay");
            sound.addComponent<engine::AudioSource>();
            sound.addComponent<game::soundPlay>();
            auto& music = s.create("music").addComponent<engine::AudioSource>();
            music.clip = {"theme"};
            music.playWhenShown = true;
            s.create("btnmusic").addComponent<engine::Image>();
            s.create("btnsound").addComponent<engine::Image>();
        });
        audio = dynamic_cast<engine::SilentAudio*>(&engine.audio());
    }
    ~SoundScene() override { game::playerinfo::useStore(nullptr, nullptr, nullptr); }

    // Loads the menu, runs its first frame and wires the switches to its objects.
    game::SoundSwitches enterMenu() {
        engine.loadScene("MainMenu");
        engine.step(1.0f / 60);
        engine::Scene& s = *engine.scene();
        game::SoundSwitches switches;
        switches.btnmusic = s.find("btnmusic")->getComponent<engine::Image>();
        switches.btnsound = s.find("btnsound")->getComponent<engine::Image>();
        switches.musicObj = s.find("music");
        switches.onSceneStart(engine.resources());
        return switches;
    }

    void storeSetting(const char* key, std::optional<int> value) {
        if (value) store.setInt(key, *value);
    }
    // Whether an effect asked for now is heard.
    bool effectPlays() {
        audio->clearLog();
        game::soundPlay::PlaySound({"click"});
        return !audio->played().empty();
    }
};

}  // namespace menutest
