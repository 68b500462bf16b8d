#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"

namespace engine {

namespace {
float clampVolume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

bool AudioSource::canPlay() const {
    const GameObject& o = gameObject();
    return enabled() && o.activeInHierarchy() && !o.isRemoved();
}

int AudioSource::startVoice(const AudioClip& c, float scale, bool looping) {
    AudioBackend& audio = engine().audio();
    // Ended one-shots are dropped here so the list stays as short as what is still sounding.
    std::erase_if(voices_, [&audio](int v) { return !audio.isPlaying(v); });
    const int voice = audio.play(c, clampVolume(volume * scale), looping);
    if (voice != 0) voices_.push_back(voice);
    return voice;
}

void AudioSource::restartMain(bool looping) {
    if (!canPlay()) return;
    engine().audio().stop(mainVoice_);
    mainVoice_ = startVoice(clip, 1.0f, looping);
}

void AudioSource::play() {
    restartMain(loop);
}

bool AudioSource::audible() const {
    return canPlay() && engine().watched();
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!audible()) return;
    startVoice(oneShot, volumeScale, false);
}

void AudioSource::stop() {
    AudioBackend& audio = engine().audio();
    for (int v : voices_) audio.stop(v);
    voices_.clear();
    mainVoice_ = 0;
}

bool AudioSource::isPlaying() const {
    const AudioBackend& audio = engine().audio();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&audio](int v) { return audio.isPlaying(v); });
}

void AudioSource::start() {
    if (playWhenShown) restartMain(true);
}

void AudioSource::onShow() {
    // Before the first start() the frame loop's start phase plays it; doing it here too would
    // start the music twice.
    if (playWhenShown && started()) restartMain(true);
}

void AudioSource::onHide() {
    stop();
}
void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
