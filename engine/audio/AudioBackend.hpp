#pragma once

#include "engine/resources/AudioClip.hpp"

namespace engine {

// Plays clips on voices. A voice id is positive; 0 means "nothing was played" (an empty clip)
// and is never playing, so callers may keep and stop it without checking.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(int voice) const = 0;
};

}  // namespace engine
