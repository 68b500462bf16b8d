/*
 * Plays clips on SDL_mixer channels and hands out voice numbers, which count up from 1, with 0 for
 * a sound that did not start. Loaded chunks stay cached by name until destruction, and a table by
 * channel notes the voice last started there.
 */
#include "engine/sdl/MixerAudio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL_mixer.h>

namespace engine::sdl {

MixerAudio::MixerAudio(std::filesystem::path folder) : files_(std::move(folder)) {
    // Asking for -1 channels changes nothing and returns the current number, so the table covers
    // the channels that exist now.
    voiceOnChannel_.assign(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(-1))), 0);
}

MixerAudio::~MixerAudio() {
    // Playback stops first, so no channel still reads a chunk while it is freed.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
}

Mix_Chunk* MixerAudio::chunk(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto file = files_.file(name); !file.empty()) {
        c = Mix_LoadWAV(file.string().c_str());
        if (!c && warned_.insert(name).second)
            std::fprintf(stderr, "dicerace: cannot play '%s': %s\n", file.string().c_str(),
                         Mix_GetError());
    }
    chunks_[name] = c;  // a missing sound is remembered, so it is looked for once
    return c;
}

int MixerAudio::play(const AudioClip& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return 0;
    // A loop fades in over a moment: its first sample carries the tail of its last bar, which
    // would click once when it starts from silence.
    const int channel = loop ? Mix_FadeInChannel(-1, c, -1, 50) : Mix_PlayChannel(-1, c, 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= voiceOnChannel_.size()) return 0;
    // Volume belongs to the channel and outlasts a sound, so it is set for each play: 0.5 becomes
    // 64 of 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int voice = nextVoice_++;
    voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void MixerAudio::stop(int voice) {
    // 0 marks a channel without a voice, so letting it through would match all of those.
    if (voice <= 0) return;
    for (std::size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice) {
            Mix_HaltChannel(static_cast<int>(ch));
            voiceOnChannel_[ch] = 0;
        }
}

void MixerAudio::stopAll() {
    Mix_HaltChannel(-1);
    std::fill(voiceOnChannel_.begin(), voiceOnChannel_.end(), 0);
}

bool MixerAudio::isPlaying(int voice) const {
    if (voice <= 0) return false;
    for (std::size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

}  // namespace engine::sdl
