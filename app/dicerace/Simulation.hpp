#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct SimulationOptions {
    int matches = 100;                // per map
    std::vector<std::string> scenes;  // empty: every game scene
    std::uint64_t firstSeed = 1;      // match i plays seed firstSeed + i
    double maxGameSeconds = 3600;     // a match still running then counts as unfinished
    bool everyFrame = false;          // step every 1/60 s instead of skipping idle frames
    int jobs = 0;                     // worker processes; 0: one per core
};

// Plays offline matches of four computer seats and prints, per map, the winner share per
// seat, the mean and spread of match length and turns, and how often each square kind was
// landed on. Returns the exit code. The statistics of a first seed are the same whatever the
// number of jobs: match i always plays seed firstSeed + i.
int runSimulation(const SimulationOptions& options);

}  // namespace app
