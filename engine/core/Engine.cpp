#include "engine/core/Engine.hpp"

#include <cstdio>

#include "engine/net/OfflineHttp.hpp"
#include "engine/net/OfflineWebSockets.hpp"

namespace engine {

namespace {
// The scenery's seed, a fixed function of the game's: one splitmix64 step, so that
// neighbouring game seeds give unrelated scenery and the two sources never run in step.
std::uint64_t scenerySeedOf(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      scenery_(scenerySeedOf(seed)),
      log_(time_),
      audio_(std::make_unique<SilentAudio>()),
      http_(std::make_unique<OfflineHttp>()),
      webSockets_(std::make_unique<OfflineWebSockets>()) {
}

Engine::~Engine() {
    scene_.reset();  // the scene's components may still talk to the services during teardown
}

void Engine::setAudio(std::unique_ptr<AudioBackend> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

void Engine::setHttp(std::unique_ptr<HttpClient> http) {
    // A routine resumed by the old client may set another: the old one is still polling.
    if (inFrame_ && !retiredHttp_) retiredHttp_ = std::move(http_);
    http_ = http ? std::move(http) : std::make_unique<OfflineHttp>();
}

void Engine::setWebSockets(std::unique_ptr<WebSockets> sockets) {
    webSockets_ = sockets ? std::move(sockets) : std::make_unique<OfflineWebSockets>();
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(const std::string& name) const {
    return builders_.count(name) != 0;
}

bool Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        std::fprintf(stderr, "dicerace: no scene named '%s'\n", name.c_str());
        return false;
    }
    pendingScene_ = name;
    if (!inFrame_) switchScene();
    return true;
}

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

std::string Engine::activeSceneName() const {
    return scene_ ? scene_->name() : std::string{};
}

void Engine::switchScene() {
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    scene_.reset();  // the old scene ends whole before the new one is built
    if (log_.enabled()) log_.write("scene", {{"name", name}});
    ++scenesLoaded_;
    scene_ = std::make_unique<Scene>(*this, name);
    builders_.at(name)(*scene_);
}

void Engine::setWatched(bool watched) {
    if (watched == watched_) return;
    watched_ = watched;
    if (scene_) scene_->animators().watchedChanged();
}

double Engine::timeToNextEvent() const {
    // An answer may arrive in any frame: a run that skips idle frames must not skip past it.
    if (pendingScene_ || input_.pending() > 0 || http_->busy() || webSockets_->pending()) return 0;
    return scene_ ? scene_->nextEventIn() : 0;
}

void Engine::step(float realSeconds) {
    inFrame_ = true;
    time_.beginFrame(realSeconds);
    if (scene_) input_.dispatch(*scene_);
    http_->poll();
    webSockets_->poll();
    if (scene_) {
        const float dt = time_.deltaTime();
        scene_->startPending();
        scene_->updateComponents(dt);
        scene_->scheduler().step();
        scene_->tweens().step(dt);
        scene_->animators().step(dt);
        scene_->physics().step(dt, watched_);
        scene_->flushRemovals();
    }
    inFrame_ = false;
    retiredHttp_.reset();
    switchScene();
}

}  // namespace engine
