#pragma once

// Sound through SDL_mixer: every clip is a sound file under the audio folder ("Sounds/Coin"
// is "<folder>/Sounds/Coin.ogg" or ".wav"), loaded on first use and kept. One-shots mix on
// their own channels; a looping clip (the music) loops on its channel until stopped.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

struct Mix_Chunk;

namespace engine::sdl {

class MixerAudio : public AudioBackend {
public:
    explicit MixerAudio(std::filesystem::path folder);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void stopAll() override;
    bool isPlaying(int voice) const override;

    bool hasClip(const std::string& name) const;

private:
    Mix_Chunk* chunk(const std::string& name);
    std::filesystem::path fileOf(const std::string& name) const;

    std::filesystem::path folder_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> warned_;
    // Voice ids say which play a channel carries, so stopping an old voice never stops the
    // sound that took its channel since.
    std::vector<int> voiceOnChannel_;
    int nextVoice_ = 1;
};

}  // namespace engine::sdl
