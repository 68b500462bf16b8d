#pragma once

#include <cstdint>
#include <string>

#include "engine/net/HttpOptions.hpp"

namespace app {

struct HeadlessOptions {
    std::string scene;  // empty: the default scene
    std::uint64_t seed = 0;
    bool fast = false;
    double timeLimit = 0;
    std::string eventLog;  // empty: no log; "-": standard output
    bool listScenes = false;
    bool autoplay = false;  // the computer plays seat 0 too
    std::string scenario;   // a scenario file to play instead of a fresh match
    // A script of a player's presses and typing (engine/script/UserScript.hpp); the run ends
    // when it does, not when a match ends.
    std::string script;
    bool online = false;  // a room of the game server instead of a local match
    double speed = 1;     // paced runs: game seconds per wall second
    bool everyFrame =
        false;  // fast runs of game scenes step every 1/60 s instead of skipping idle frames
    // The web backend the startup scene checks in with, through the real HTTP client; empty:
    // none, and every check-in fails ("no network"). Only a run that starts on the startup
    // scene talks to it (and the match it leads to, as in the window); every other run stays
    // off the network.
    std::string backend;
    // Online: the game server's endpoint, and the connectivity probe's page (empty: no probe;
    // headless runs probe only when the page is named on purpose).
    std::string gameServer;
    std::string probe;
    engine::HttpOptions http;
};

// Loads the scene, runs it in fixed steps and prints a one-line summary. Returns the
// process exit code: 0 when the run ended normally; 2 for a missing asset folder, a bad scene
// name, no scene named when the first map cannot be loaded, an unreadable script, or an event
// log that cannot be opened or written (the run ends at the first failed write); 3 when an
// online session ended early; 4 when a step of the script could not be taken.
int runHeadless(const HeadlessOptions& options);

}  // namespace app
