#pragma once

// One offline match of four computer seats, played headless as fast as it goes, for the
// simulations and the benchmarks: frames are skipped while nothing needs one, nothing watches
// them and the event log is off.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace scenes {

// What the statistics read of a match. Plain data, so that it can be copied as it is.
struct MatchSummary {
    int winner = -1;  // -1: unfinished, or no seat could play any more
    double seconds = 0;
    int turns = 0;
    std::array<int, 12> kindHits{};  // landings per square kind
};
static_assert(std::is_trivially_copyable_v<MatchSummary>);

struct SimulatedMatch {
    std::string scene;
    std::uint64_t seed = 0;
    double maxGameSeconds = 3600;  // a match still running then counts as unfinished
    bool everyFrame = false;       // step every 1/60 s instead of skipping idle frames
    // Build the scene whole, as for a window, though the run is still unwatched: what only the
    // eye reads must change nothing, and a match built so shows whether it does.
    bool buildWhole = false;
};

// The same seed gives the same match, whatever was played before it in this process.
MatchSummary playSimulatedMatch(const SimulatedMatch& match);

}  // namespace scenes
