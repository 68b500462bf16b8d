#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/HttpOptions.hpp"

namespace engine {
class Settings;
}

namespace app {

struct WindowOptions {
    // Empty: the startup scene, which leads to the match; a screenshot or a benchmark opens
    // `mapScene` (empty: the first map) at once instead.
    std::string scene;
    std::string mapScene;
    std::optional<std::uint64_t> seed;  // none: a new match every time
    bool autoplay = false;
    int width = 450, height = 800;
    std::string screenshot;  // write a PNG of the window after `after` game seconds, then exit
    // A script of presses and waits (engine/script/UserScript.hpp), played in fixed 1/60 s
    // frames as fast as the window draws; its screenshot lines write pictures, and the window
    // closes when it ends. Without a scene it starts on the startup scene, as a player does.
    std::string script;
    double after = 3;
    int benchFrames = 0;    // draw this many frames, print frame times and memory, then exit
    std::string prefsPath;  // empty: the player's own preference file
    // The web backend a match reports to (net.backend), through the real HTTP client; empty:
    // none. Screenshot and benchmark runs never talk to it.
    std::string backend;
    engine::HttpOptions http;  // its CA file serves wss to the game server too
    // A match in a room of the game server (`gameServer`) on the map of `mapScene`, opened at
    // once; the connectivity probe fetches `probe` (empty: none).
    bool online = false;
    std::string gameServer;
    std::string probe;
};

// Opens the window and plays until it is closed. Returns the process exit code: 0, or 1
// when no window can be opened (no display), 2 for a missing asset folder, a scene that cannot
// be opened or a failed screenshot.
int runWindow(const WindowOptions& options);

}  // namespace app
