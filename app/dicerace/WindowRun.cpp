#include "app/dicerace/WindowRun.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "app/dicerace/FrameTimes.hpp"
#include "app/dicerace/StartScene.hpp"
#include "engine/core/Engine.hpp"
#include "engine/net/beast/BeastWebSockets.hpp"
#include "engine/net/curl/CurlHttp.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/script/ScriptPlayer.hpp"
#include "engine/sdl/GameView.hpp"
#include "game/Manager.hpp"
#include "online/Server.hpp"
#include "profile/playerinfo.hpp"
#include "scenes/AssetDir.hpp"
#include "scenes/InitScene.hpp"
#include "scenes/OfflineMatch.hpp"
#include "scenes/SceneCatalog.hpp"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;  // a stalled window does not make the game jump ahead

double millisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

engine::PrefStore openPrefs(const std::string& path) {
    engine::PrefStore prefs =
        engine::PrefStore::open(path.empty() ? engine::defaultPrefsPath() : path);
    if (!prefs.openMessage().empty())
        std::fprintf(stderr, "dicerace: %s\n", prefs.openMessage().c_str());
    return prefs;
}
// How long a played frame lasts at least. Waiting for the display sets the pace by itself, but
// not every renderer that says it waits does (a hidden or minimised window, some drivers), so
// the frames are held to a little under the display's period too; without vsync, 60 a second.
Clock::duration shortestFrame(const engine::sdl::SdlWindow& window) {
    const int hz = window.refreshRate();
    const double seconds = window.vsync() && hz > 0 ? 0.95 / hz : kFrame;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Resident memory at the end of a benchmark and after its first tenth: what the frames in
// between added (nothing, when nothing leaks).
struct MemoryProbe {
    int frame = 0;
    double megabytes = 0;
};

void printBenchmark(const FrameTimes& cpu, const FrameTimes& wall, engine::sdl::GameView& view,
                    const MemoryProbe& early) {
    std::printf(
        "frame cpu: %s; wall median %.2f ms (%s renderer%s, %.1f MB resident; %.1f MB after the "
        "first %d frames)\n",
        cpu.summary().c_str(), wall.quantile(0.5), view.window().rendererName().c_str(),
        view.window().vsync() ? ", vsync" : "", residentMegabytes(), early.megabytes, early.frame);
}

// A player's window opens on the startup scene, which leads to the main menu. A map named
// with --map opens at once, and so does the match a screenshot or a benchmark is about: they
// never talk to the backend.
std::string firstScene(const WindowOptions& o, bool measuring) {
    if (!o.scene.empty()) return o.scene;
    return measuring || o.online || !o.mapScene.empty() ? o.mapScene : scenes::kInitScene;
}

// The frame loop: input, one engine step, drawing, then the screenshot or benchmark
// bookkeeping. Screenshots and benchmarks step fixed frames as fast as they can; play follows
// the clock, paced.

int play(engine::Engine& engine, engine::sdl::GameView& view, const WindowOptions& o,
         Clock::time_point launched, engine::ScriptPlayer* script) {
    const bool fixedSteps = !o.screenshot.empty() || o.benchFrames > 0 || script;
    const Clock::duration shortest = shortestFrame(view.window());
    FrameTimes cpu, wall;
    MemoryProbe early{std::max(1, o.benchFrames / 10)};
    SeatZeroAutoplay autoplay(o.autoplay && !o.online, engine);
    int exitCode = 0;
    const auto first = Clock::now();
    auto last = first;
    std::uint64_t frame = 0;
    for (; !engine.quitRequested(); ++frame) {
        const auto start = Clock::now();
        const double cpuStart = threadCpuMilliseconds();
        const double elapsed = std::chrono::duration<double>(start - last).count();
        last = start;
        if (view.pumpInput(engine)) engine.quit();
        engine.step(
            static_cast<float>(fixedSteps ? kFrame : std::clamp(elapsed, 0.0, kLongestStep)));
        autoplay.afterFrame(engine);
        view.draw(engine);
        if (script) {
            script->afterFrame(engine);
            if (script->failed()) {
                std::fprintf(stderr, "dicerace: %s\n", script->error().c_str());
                exitCode = 4;
            }
            if (script->done() || script->failed()) engine.quit();
        }
        if (!o.screenshot.empty() && engine.time().time() >= o.after) {
            std::string error;
            if (!view.window().screenshot(o.screenshot, &error)) {
                std::fprintf(stderr, "dicerace: %s\n", error.c_str());
                exitCode = 2;
            }
            engine.quit();
        }
        view.window().present();
        if (frame == 0)
            std::fprintf(stderr, "dicerace: first frame after %.0f ms (%s renderer)\n",
                         millisecondsSince(launched), view.window().rendererName().c_str());
        if (o.benchFrames > 0) {
            if (frame > 0) {  // the first frame makes every texture
                cpu.add(threadCpuMilliseconds() - cpuStart);
                wall.add(millisecondsSince(start));
            }
            if (static_cast<int>(cpu.count()) == early.frame) early.megabytes = residentMegabytes();
            if (static_cast<int>(cpu.count()) >= o.benchFrames) engine.quit();
        } else if (!fixedSteps) {
            std::this_thread::sleep_until(start + shortest);
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
    std::fprintf(stderr, "dicerace: %llu frames in %.2f s (%.0f a second)\n",
                 static_cast<unsigned long long>(frame), seconds,
                 seconds > 0 ? static_cast<double>(frame) / seconds : 0.0);
    if (o.benchFrames > 0) printBenchmark(cpu, wall, view, early);
    return exitCode;
}
}  // namespace

int runWindow(const WindowOptions& o) {
    const auto launched = Clock::now();
    if (!assetsThere()) return 2;
    std::unique_ptr<engine::sdl::GameView> view;  // outlives the engine, which plays through it
    std::optional<engine::ScriptPlayer> script;
    if (!o.script.empty()) {
        std::string error;
        auto read = engine::UserScript::fromFile(o.script, &error);
        if (!read) {
            std::fprintf(stderr, "dicerace: %s\n", error.c_str());
            return 2;
        }
        // A screenshot line shows what the last frame drew.
        script.emplace(std::move(*read), [&view](const std::string& file) {
            std::string why;
            if (view->window().screenshot(file, &why)) return true;
            std::fprintf(stderr, "dicerace: %s\n", why.c_str());
            return false;
        });
    }
    engine::Engine engine(o.seed ? *o.seed : std::random_device{}());
    scenes::registerScenes(engine);
    const bool measuring = !o.screenshot.empty() || o.benchFrames > 0;
    const std::string scene = startScene(engine, firstScene(o, measuring));
    if (scene.empty()) return 2;
    std::string error;
    view = engine::sdl::GameView::open({o.width, o.height, "Dice Race", false, !measuring},
                                       scenes::assetDir(), &error);
    if (!view) {
        std::fprintf(stderr, "dicerace: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    view->connect(engine);
    if (!measuring && !o.backend.empty()) {
        engine.setHttp(engine::makeCurlHttp(o.http));
        game::Manager::backendHost = o.backend;
    }
    // An online match reaches the game server; a measuring window plays offline only.
    if (!measuring) engine.setWebSockets(engine::makeBeastWebSockets({o.http.caFile}));
    engine::PrefStore prefs = openPrefs(o.prefsPath);
    game::playerinfo::useStore(&prefs, &engine.clock());
    // Where online matches play: the one --online opens, and any the main menu starts.
    if (!measuring) {
        game::Server::gameServer = o.gameServer;
        game::Manager::probePage = o.probe;
    }
    const bool online = o.online && !measuring && scenes::isGameScene(scene);
    if (online) {
        scenes::prepareOnlineMatch(engine);
    } else if (scenes::isGameScene(scene)) {
        scenes::prepareOfflineMatch(engine);
    }
    engine.loadScene(scene);
    // Offline, the computer takes seat 0 as each match loads (see play).
    if (o.autoplay && online) scenes::autopilotOwnSeat(engine);

    const int exitCode = play(engine, *view, o, launched, script ? &*script : nullptr);
    game::Manager::backendHost.clear();
    game::Manager::probePage.clear();
    game::playerinfo::useStore(nullptr, nullptr, nullptr);
    return exitCode;
}

}  // namespace app
