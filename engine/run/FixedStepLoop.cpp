#include "engine/run/FixedStepLoop.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Engine.hpp"

namespace engine {

namespace {
using WallClock = std::chrono::steady_clock;

std::optional<LoopResult::Reason> stopReason(Engine& engine, const LoopOptions& o,
                                             std::uint64_t frames) {
    if (engine.quitRequested()) return LoopResult::Reason::Quit;
    if (o.finished && o.finished()) return LoopResult::Reason::Finished;
    if (!engine.scene()) return LoopResult::Reason::NoScene;
    if (o.timeLimit > 0 && engine.time().time() >= o.timeLimit)
        return LoopResult::Reason::TimeLimit;
    if (o.maxFrames > 0 && frames >= o.maxFrames) return LoopResult::Reason::FrameLimit;
    return std::nullopt;
}
// Just past the next event, so a wait that falls due then is over and a piece that reaches
// a square then already overlaps it.
constexpr double kPastEvent = 1e-4;

float frameLength(const Engine& engine, const LoopOptions& o) {
    if (!o.skipIdleFrames || !o.fast || engine.time().timeScale() != 1.0f) return o.step;
    const double next = engine.timeToNextEvent();
    // Something due now gets an ordinary frame; anything later, a frame that ends just past it
    // (a full step would carry a moving piece past the point where it touches a square by as
    // much as the step happens to overrun, and so hang on how earlier frames fell).
    if (!(next > 0)) return o.step;
    return static_cast<float>(std::min(next + kPastEvent, static_cast<double>(o.maxStep)));
}
}  // namespace

LoopResult runFixedSteps(Engine& engine, const LoopOptions& options) {
    const auto begin = WallClock::now();
    const auto period = std::chrono::duration_cast<WallClock::duration>(
        std::chrono::duration<double>(options.step / (options.speed > 0 ? options.speed : 1)));
    auto nextTick = begin;
    LoopResult result;
    std::uint64_t frames = 0;
    const bool wasWatched = engine.watched();
    engine.setWatched(options.watched);
    for (;;) {
        if (auto reason = stopReason(engine, options, frames)) {
            result.reason = *reason;
            break;
        }
        // A fast run that waits on a real server goes at the server's pace: each frame waits
        // up to its length for the answer, so game time passes as in a run paced to real time
        // and a count-down cannot run out long before the answer could arrive.
        if (options.fast && engine.http().busy()) engine.http().wait(options.step);
        engine.step(frameLength(engine, options));
        ++frames;
        if (!options.fast) {
            nextTick += period;
            std::this_thread::sleep_until(nextTick);
        }
    }
    engine.setWatched(wasWatched);
    result.frames = frames;
    result.gameSeconds = engine.time().time();
    result.wallSeconds = std::chrono::duration<double>(WallClock::now() - begin).count();
    return result;
}

}  // namespace engine
