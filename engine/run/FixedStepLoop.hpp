#pragma once

// Runs the engine in fixed steps: either paced to real time, or as fast as the CPU allows.
// Headless, real time is the simulated one (frames × step), so a seeded run replays exactly
// whichever pace it ran at. The one exception is a web request in flight: a fast run then
// steps at the pace of the wall clock until the answer is in (see HttpClient::wait).

#include <cstdint>
#include <functional>

namespace engine {

class Engine;

struct LoopOptions {
    float step = 1.0f / 60.0f;
    bool fast = false;  // no pacing: as fast as the CPU allows
    // A paced run plays this many game seconds per second of the wall clock. The frames are
    // the same 1/60 s steps at any speed, only closer together, so the game is the same; the
    // online tests run every client of a room at one speed, so that their clocks agree.
    double speed = 1;
    double timeLimit = 0;            // seconds of game time; 0 = until the game quits
    std::uint64_t maxFrames = 0;     // 0 = no limit
    std::function<bool()> finished;  // checked after every frame; true ends the run
    // Skip idle frames: unless something needs a frame now, the next frame lasts until just
    // after the next event (at most maxStep). Only for fast runs: the game is the same at
    // every event, but a paced run would show frames of uneven length.
    bool skipIdleFrames = false;
    float maxStep = 5.0f;
    // False: nothing shows this run's frames (see Engine::watched); the engine is told so for
    // the run.
    bool watched = true;
};

struct LoopResult {
    enum class Reason { Quit, Finished, TimeLimit, FrameLimit, NoScene };
    Reason reason = Reason::NoScene;
    std::uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

LoopResult runFixedSteps(Engine& engine, const LoopOptions& options);

}  // namespace engine
