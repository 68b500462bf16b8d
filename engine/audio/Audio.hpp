#pragma once

// PLACEHOLDER: the audio backend (silent when headless).

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
};

class SilentAudio : public AudioBackend {};

}  // namespace engine
