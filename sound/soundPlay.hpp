#pragma once

// The one way short sound effects are played, and the player's two sound settings. Every
// scene that plays effects holds one object with a soundPlay and an AudioSource; the rest of
// the game only hands clips to PlaySound. The settings live in the profile's preference
// store and are saved on every write.

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/resources/AudioClip.hpp"

namespace game {

class soundPlay final : public engine::Component {
public:
    soundPlay() : Component(Updates::No) {}

    // Where every effect plays: the source of the sound player that started last. Null until
    // one starts, and again once that one is gone.
    static inline engine::AudioSource* audioSource = nullptr;

    // Clip slots the scene data may fill; effects always come from the callers' own clips.
    engine::AudioClip soundClip;
    static inline engine::AudioClip _soundClip;

    void start() override;
    void onDestroy() override;

    // Mixes `clip` over whatever is playing, only while the sound setting is on.
    static void PlaySound(const engine::AudioClip& clip);
    // Cuts every effect at once, whatever the sound setting.
    static void StopAll();

    // A setting reads as on only when it holds exactly 1; absent counts as 1.
    static bool IsSound();
    static void setIsSound(bool on);
    static bool IsMusic();
    static void setIsMusic(bool on);

private:
    engine::AudioSource* taken_ = nullptr;
};

}  // namespace game
