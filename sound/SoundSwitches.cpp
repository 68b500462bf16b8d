/*
 * Keeps the music object and the two button pictures in step with the settings stored through
 * soundPlay. A scene start works all three out from both settings, while a click stores one
 * setting first and then shows its new value. A pointer left null only skips its part of the
 * display; the setting is still written.
 */
#include "sound/SoundSwitches.hpp"

#include "sound/soundPlay.hpp"

namespace game {

namespace {

constexpr const char* kMusicOn = "Textures/ui/btn/BTN-Music-On";
constexpr const char* kMusicOff = "Textures/ui/btn/BTN-Music-Off";
constexpr const char* kSoundOn = "Textures/ui/btn/BTN-Sound-On";
constexpr const char* kSoundOff = "Textures/ui/btn/BTN-Sound-Off";

}  // namespace

void SoundSwitches::onSceneStart(engine::Resources& resources) {
    const bool sound = soundPlay::IsSound();
    const bool music = soundPlay::IsMusic() && sound;
    showMusic(music);
    showMusicButton(resources, music);
    showSoundButton(resources, sound);
}

void SoundSwitches::btnmusicclick(engine::Resources& resources) {
    const bool music = !soundPlay::IsMusic();
    soundPlay::setIsMusic(music);
    showMusic(music);
    showMusicButton(resources, music);
}

void SoundSwitches::btnsoundclick(engine::Resources& resources) {
    const bool sound = !soundPlay::IsSound();
    soundPlay::setIsSound(sound);
    // With the music setting off, turning the sound on shows the music object until the next scene
    // start hides it again.
    showMusic(sound);
    showSoundButton(resources, sound);
}

void SoundSwitches::showMusic(bool on) {
    if (musicObj != nullptr) musicObj->setActive(on);
}

void SoundSwitches::showMusicButton(engine::Resources& resources, bool on) {
    if (btnmusic != nullptr) btnmusic->sprite = resources.loadSprite(on ? kMusicOn : kMusicOff);
}

void SoundSwitches::showSoundButton(engine::Resources& resources, bool on) {
    if (btnsound != nullptr) btnsound->sprite = resources.loadSprite(on ? kSoundOn : kSoundOff);
}

}  // namespace game
