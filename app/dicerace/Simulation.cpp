/*
 * Plays a batch of seeded matches on each chosen map and prints the statistics of each batch. Maps
 * are settled and checked first, then played one after another; only the matches within a map run
 * side by side. Results come back by index, so the figures, apart from the matches per second, do
 * not depend on which worker played what.
 */
#include "app/dicerace/Simulation.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/dicerace/MatchWorkers.hpp"
#include "engine/core/Engine.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SimulatedMatch.hpp"

namespace app {

namespace {
struct Spread {
    double mean = 0, sd = 0;
};
template <class F>
Spread spreadOf(const std::vector<MatchResult>& rs, F value) {
    Spread s;
    if (rs.empty()) return s;
    for (auto& r : rs) s.mean += value(r);
    s.mean /= static_cast<double>(rs.size());
    for (auto& r : rs) s.sd += (value(r) - s.mean) * (value(r) - s.mean);
    // Divides by the number of matches, not one less: lengths of 2 and 4 give mean 3 and deviation
    // 1.
    s.sd = std::sqrt(s.sd / static_cast<double>(rs.size()));
    return s;
}

// The order must follow the indices of kindHits, since report pairs names and counts by position.
const char* kKindNames[12] = {"normal",         "ladder",  "snake",    "plusMinus",
                              "spider",         "monster", "dicePlus", "random",
                              "changePosition", "snow",    "cutWay",   "cutWayPoint"};

void report(const std::string& scene, const std::vector<MatchResult>& rs, double wall) {
    std::array<int, 4> wins{};
    int unfinished = 0;
    std::array<long, 12> hits{};
    for (auto& r : rs) {
        // Shares are taken of all matches, unfinished ones included: 24 wins in 100 matches print
        // as 24.0% even if 4 had no winner.
        if (r.winner >= 0 && r.winner < 4)
            ++wins[static_cast<std::size_t>(r.winner)];
        else
            ++unfinished;
        for (std::size_t k = 0; k < hits.size(); ++k) hits[k] += r.kindHits[k];
    }
    const double n = static_cast<double>(rs.size());
    Spread secs = spreadOf(rs, [](const MatchResult& r) { return r.seconds; });
    Spread turns = spreadOf(rs, [](const MatchResult& r) { return double(r.turns); });
    std::printf("%s: %zu matches, %.1f matches/s\n", scene.c_str(), rs.size(), n / wall);
    std::printf(
        "  winner share: seat0 %.1f%%  seat1 %.1f%%  seat2 %.1f%%  seat3 %.1f%%  unfinished %d\n",
        100 * wins[0] / n, 100 * wins[1] / n, 100 * wins[2] / n, 100 * wins[3] / n, unfinished);
    std::printf("  length: %.1f ± %.1f game seconds, %.1f ± %.1f turns\n", secs.mean, secs.sd,
                turns.mean, turns.sd);
    std::printf("  landings per match:");
    for (std::size_t k = 0; k < hits.size(); ++k)
        std::printf(" %s %.2f", kKindNames[k], static_cast<double>(hits[k]) / n);
    std::printf("\n");
}
}  // namespace

int runSimulation(const SimulationOptions& options) {
    std::vector<std::string> scenes = options.scenes;
    if (scenes.empty()) {
        engine::Engine probe;
        scenes::registerScenes(probe);
        for (auto& name : probe.sceneNames())
            if (name.rfind("GameScene_", 0) == 0) scenes.push_back(name);
    }
    if (scenes.empty()) {
        std::fprintf(stderr, "dicerace: no game scene to simulate\n");
        return 2;
    }
    // All maps are checked before the first match, so a broken one cannot end the run halfway
    // through.
    for (const auto& scene : scenes)
        if (!scenes::sceneReady(scene)) return 2;  // its board's faults are printed
    const int jobs = options.jobs > 0 ? options.jobs : coresAvailable();
    for (const auto& scene : scenes) {
        auto begin = std::chrono::steady_clock::now();
        // Each map uses the same seeds: with firstSeed 1, match 4 plays seed 5 on each of them.
        // The lambda's references stay valid because playMatches returns before they go out of
        // scope, and a forked worker has its own copy of what they refer to.
        auto results = playMatches(options.matches, jobs, [&](int i) {
            return scenes::playSimulatedMatch({scene,
                                               options.firstSeed + static_cast<std::uint64_t>(i),
                                               options.maxGameSeconds, options.everyFrame});
        });
        // Maps after a failed one are not played; reports already printed stand.
        if (!results) return 1;
        double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        report(scene, *results, wall);
    }
    return 0;
}

}  // namespace app
