/*
 * Plays effects through one shared audio source and keeps the two sound settings in the player's
 * preference store. Settings are read from the store at each call, so a change counts from the
 * next clip on.
 */
#include "sound/soundPlay.hpp"

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "profile/playerinfo.hpp"

namespace game {

namespace {

// Settings already saved are found by these keys; under a changed key they would read as absent,
// and so as on.
constexpr std::string_view kIsSound = "ovk_morvale_isSound";
constexpr std::string_view kIsMusic = "ovk_morvale_isMusic";

// Any other stored value, 2 included, is off.
bool settingIsOn(std::string_view key) {
    // Without a store a setting reads as on, and writeSetting drops what it is given.
    const engine::PrefStore* store = playerinfo::store();
    return store == nullptr || store->getInt(key, 1) == 1;
}

void writeSetting(std::string_view key, bool on) {
    engine::PrefStore* store = playerinfo::store();
    if (store == nullptr) return;
    store->setInt(key, on ? 1 : 0);
    store->save();
}

}  // namespace

void soundPlay::start() {
    // Remembered apart from the shared pointer, so that onDestroy can tell whether a later player
    // has taken over.
    taken_ = gameObject().getComponent<engine::AudioSource>();
    audioSource = taken_;
}

void soundPlay::onDestroy() {
    // Only our own source is let go: a newer sound player may already have replaced it.
    if (audioSource == taken_) audioSource = nullptr;
    taken_ = nullptr;
}

void soundPlay::PlaySound(const engine::AudioClip& clip) {
    if (audioSource != nullptr && audioSource->audible() && IsSound())
        audioSource->playOneShot(clip);
}

void soundPlay::StopAll() {
    if (audioSource != nullptr) audioSource->stop();
}

bool soundPlay::IsSound() {
    return settingIsOn(kIsSound);
}

void soundPlay::setIsSound(bool on) {
    writeSetting(kIsSound, on);
}

bool soundPlay::IsMusic() {
    return settingIsOn(kIsMusic);
}

void soundPlay::setIsMusic(bool on) {
    writeSetting(kIsMusic, on);
}

}  // namespace game
