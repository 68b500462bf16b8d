#pragma once

// Sound through SDL_mixer: every clip is a sound file under the audio folder (see
// SoundFiles), loaded on first use and kept. One-shots mix on their own channels; a looping
// clip (the music) loops on its channel until stopped. A clip without a file plays nothing
// (the game's resources said so when they named it); a file that cannot be read is said once.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/sdl/SoundFiles.hpp"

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

    bool hasClip(const std::string& name) const { return files_.exists(name); }

private:
    Mix_Chunk* chunk(const std::string& name);

    SoundFiles files_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> warned_;
    // Voice ids say which play a channel carries, so stopping an old voice never stops the
    // sound that took its channel since.
    std::vector<int> voiceOnChannel_;
    int nextVoice_ = 1;
};

}  // namespace engine::sdl
