#pragma once

// The headless backend: nothing is heard, everything is written down. A one-shot has ended
// by the time play() returns; a loop plays until it is stopped. Tests read the log to check
// what the game played and stopped.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class SilentAudio : public AudioBackend {
public:
    struct Event {
        enum class Kind { Play, Stop };
        Kind kind;
        int voice;
        std::string_view clip;  // names are kept once by the backend, for as long as it lives
        float volume = 0;       // Play only
        bool loop = false;      // Play only
    };

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void stopAll() override;
    bool isPlaying(int voice) const override;

    // Plays, and stops of voices that were still playing, in the order they happened.
    const std::vector<Event>& events() const { return events_; }
    // The names of the clips played, in order.
    std::vector<std::string> played() const;
    std::size_t playingCount() const { return looping_.size(); }
    void clearLog() { events_.clear(); }

private:
    void recordStop(int voice, std::string_view clip);
    // Every clip name once: a match plays hundreds of sounds with a handful of names.
    std::string_view intern(const std::string& name);

    int nextVoice_ = 1;
    std::set<std::string, std::less<>> names_;
    std::map<int, std::string_view> looping_;  // voice -> clip name
    std::vector<Event> events_;
};

}  // namespace engine
