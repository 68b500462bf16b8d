/*
 * Playing and stopping append events to a log, while the map of looping voices alone decides what
 * still sounds, so a one-shot leaves a Play event and never a Stop.
 */
#include "engine/audio/SilentAudio.hpp"

namespace engine {

int SilentAudio::play(const AudioClip& clip, float volume, bool loop) {
    if (!clip) return 0;
    const int voice = nextVoice_++;
    const std::string_view name = intern(clip.name);
    events_.push_back({Event::Kind::Play, voice, name, volume, loop});
    if (loop) looping_.emplace(voice, name);
    return voice;
}

// Set nodes stay put as the set grows, so views handed to the log and the loop map remain valid.
std::string_view SilentAudio::intern(const std::string& name) {
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.insert(name).first;
    return *it;
}

// One-shots, loops already stopped and voice 0 are not in the map, so stopping them logs nothing.
void SilentAudio::stop(int voice) {
    auto it = looping_.find(voice);
    if (it == looping_.end()) return;
    recordStop(it->first, it->second);
    looping_.erase(it);
}

void SilentAudio::stopAll() {
    for (const auto& [voice, clip] : looping_) recordStop(voice, clip);
    looping_.clear();
}

bool SilentAudio::isPlaying(int voice) const {
    return looping_.contains(voice);
}

std::vector<std::string> SilentAudio::played() const {
    std::vector<std::string> names;
    for (const Event& e : events_)
        if (e.kind == Event::Kind::Play) names.emplace_back(e.clip);
    return names;
}

void SilentAudio::recordStop(int voice, std::string_view clip) {
    events_.push_back({Event::Kind::Stop, voice, clip});
}

}  // namespace engine
