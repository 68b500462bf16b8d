#pragma once

// Simulated matches played side by side on worker processes. The game keeps its play mode,
// seat table and profile in class-level values, one set per process: a forked worker has its
// own, so workers never share any, and nothing of the game has to change to run them.

#include <functional>
#include <optional>
#include <vector>

#include "scenes/SimulatedMatch.hpp"

namespace app {

// Plain data: workers send it through a pipe as it is.
using MatchResult = scenes::MatchSummary;

// Plays the match with this index (0, 1, …): the same index always plays the same match.
using PlayMatch = std::function<MatchResult(int index)>;

// The cores this process may run on.
int coresAvailable();

// Plays matches 0 to count - 1 and returns their results by index, whatever `jobs` is: with
// one job here, else on that many forked workers (never more than there are matches), worker
// w playing w, w + jobs, w + 2 jobs, … Empty, after a message, when a worker fails.
std::optional<std::vector<MatchResult>> playMatches(int count, int jobs, const PlayMatch& play);

}  // namespace app
