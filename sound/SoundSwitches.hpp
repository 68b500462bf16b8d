#pragma once

// The music and sound buttons of the main menu and of the game scene's menu, which behave
// the same in both. The music object carries the scene's background music: shown, it plays;
// hidden, it is silent. Its visibility is not a setting; each scene start works it out again.

#include "engine/core/GameObject.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Image.hpp"

namespace game {

struct SoundSwitches {
    engine::Image* btnmusic = nullptr;
    engine::Image* btnsound = nullptr;
    engine::GameObject* musicObj = nullptr;

    // Music plays only when both settings are on; so with sound off the music button shows
    // off, whatever the music setting says.
    void onSceneStart(engine::Resources& resources);
    // Flips the music setting alone.
    void btnmusicclick(engine::Resources& resources);
    // Flips the sound setting and takes the music with it, leaving the music button as it is;
    // the next scene start sets the music back by the rule above.
    void btnsoundclick(engine::Resources& resources);

private:
    void showMusic(bool on);
    void showMusicButton(engine::Resources& resources, bool on);
    void showSoundButton(engine::Resources& resources, bool on);
};

}  // namespace game
