#pragma once

// The engine: the clocks, the random sources, the platform services and the running scene.
//
// One frame, always in this order (step()):
//   1. time       the frame's duration enters game time (scaled) and real time
//   2. input      queued pointer and text input reach the scene
//   3. network    web answers that have arrived are handed to their waiters: the routines
//                 awaiting them resume, in the order the answers came; then the WebSocket
//                 client's handed-over open and error callbacks run
//   4. start      components not yet started, on shown objects, start
//   5. update     every started, enabled component on a shown object updates, in the order made
//   6. routines   named calls that are due run (in due order), then due routines resume
//   7. tweens     running tweens advance
//   8. animators  animator states advance
//   9. physics    2D bodies move, then new trigger contacts are told to both sides
//  10. removals   objects removed during the frame are destroyed, with their routines and calls
//  11. scene      a scene load asked for during the frame happens: the old scene ends whole
// Game code can rely on this order; change it only with every test that pins it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/EventLog.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/WebSocket.hpp"
#include "engine/random/Random.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/time/Clock.hpp"
#include "engine/time/Time.hpp"

namespace engine {

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(std::uint64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The game's random source: every draw whose outcome a rule reads (dice, computer choices
    // and waits, random squares, swaps, snowball targets, computer seats' emoji).
    Random& random() { return random_; }
    // The source of draws that only change how things look (prop phases, birds, smoke, the
    // rabbit). Props draw on their own clock, which follows how the frames fall; were they to
    // share the game's source, their draws would land between different game draws in runs
    // cut differently and the match would change. Seeded from the game's seed, so a seed
    // still gives the same looks too.
    Random& sceneryRandom() { return scenery_; }
    Clock& clock() { return clock_; }
    Screen& screen() { return screen_; }
    Input& input() { return input_; }
    Resources& resources() { return resources_; }
    EventLog& log() { return log_; }
    const EventLog& log() const { return log_; }
    AudioBackend& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioBackend> audio);
    // The web client. Until a program sets one it is OfflineHttp, which fails every request
    // with "no network": a test or simulation never reaches a server it did not ask for.
    // Requests of the old client are never answered once another is set.
    HttpClient& http() { return *http_; }
    void setHttp(std::unique_ptr<HttpClient> http);
    // The WebSocket client. Until a program sets one it is OfflineWebSockets, whose every
    // connection fails with "no network". Its handed-over open and error work runs in the
    // network phase.
    WebSockets& webSockets() { return *webSockets_; }
    void setWebSockets(std::unique_ptr<WebSockets> sockets);

    // Scenes by name. A load asked for during a frame happens at its end.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    // Deferred to the end of the frame when asked during one, at once otherwise; false (and
    // nothing changes) for an unknown name. The event log notes each scene as it loads.
    bool loadScene(const std::string& name);
    Scene* scene() { return scene_.get(); }
    std::string activeSceneName() const;
    // How many scenes have loaded so far: a program that acts on each new scene compares it
    // (a new scene may take the old one's place in memory).
    std::uint64_t scenesLoaded() const { return scenesLoaded_; }

    // Quitting the application: the program's loop stops after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Whether anything shows the frames. A run nobody watches (a simulation, a benchmark)
    // leaves out what only changes how things look or sound: updates for display, animators
    // that no rule reads, the easing of the camera and of panels, one-shot sounds. What
    // happens is the same.
    bool watched() const { return watched_; }
    void setWatched(bool watched);

    // Game seconds until the running scene next needs a frame (0 when a scene load, input, a
    // web request or WebSocket work is waiting); see Scene::nextEventIn.
    double timeToNextEvent() const;

    // Runs one frame of `realSeconds`.
    void step(float realSeconds);

private:
    void switchScene();

    Time time_;
    Random random_;
    Random scenery_;
    Clock clock_;
    Screen screen_;
    Input input_;
    Resources resources_;
    EventLog log_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<HttpClient> retiredHttp_;  // replaced during a frame: goes at its end
    std::unique_ptr<WebSockets> webSockets_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingScene_;
    std::uint64_t scenesLoaded_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool watched_ = true;
};

}  // namespace engine
