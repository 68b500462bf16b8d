#pragma once

// Plays sounds from a scene object. Each one-shot gets its own voice, so several mix; stop()
// silences every voice of this source. A source plays only while it is enabled and its
// object is shown, and falls silent when the object is hidden or removed.
//
// With playWhenShown set it is the scene's music: it loops `clip` from the moment its object
// is first shown (start()), stops when the object is hidden and starts over when it is shown
// again.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/resources/AudioClip.hpp"

namespace engine {

class AudioSource final : public Component {
public:
    AudioSource() : Component(Updates::No) {}

    AudioClip clip;
    bool loop = false;
    float volume = 1;  // 0..1; values outside are clamped when a sound starts
    bool playWhenShown = false;

    // Plays `clip` (looping if `loop`), replacing what play() started before.
    void play();
    // Plays `oneShot` once at volume × volumeScale, on top of anything already playing; not
    // in a run nobody watches or hears (Engine::watched).
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);
    // Whether a one-shot would be heard now.
    bool audible() const;
    void stop();
    bool isPlaying() const;

    void start() override;
    void onShow() override;
    void onHide() override;
    void onDestroy() override;

private:
    bool canPlay() const;
    int startVoice(const AudioClip& c, float scale, bool looping);
    void restartMain(bool looping);

    int mainVoice_ = 0;
    std::vector<int> voices_;
};

}  // namespace engine
