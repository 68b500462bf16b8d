// dicerace: the game, in a window; or headless for tests, simulations and bots.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/dicerace/HeadlessRun.hpp"
#include "app/dicerace/Simulation.hpp"
#include "app/dicerace/WindowRun.hpp"
#include "engine/net/HttpOptions.hpp"
#include "engine/random/Seed.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/settings/SettingsOptions.hpp"
#include "game/Manager.hpp"
#include "game/board/BoardRules.hpp"
#include "profile/backend/BackendForms.hpp"

namespace {
// The seed of this run: --seed when given, else game.seed (checked when the settings loaded).
std::optional<std::uint64_t> seedOf(const std::optional<std::string>& given,
                                    const engine::Settings& settings) {
    if (!given) return engine::parseSeed(settings.getString("game.seed", "0"));
    const std::optional<std::uint64_t> seed = engine::parseSeed(*given);
    // The caller sees only the empty result. The message covers command line text alone, because
    // the setting was already checked on loading.
    if (!seed)
        std::fprintf(stderr,
                     "dicerace: --seed \"%s\" from the command line is not a seed; it takes %s\n",
                     given->c_str(), engine::seedForm().c_str());
    return seed;
}

// An unknown key leaves standard output empty and exits with the settings code, so a script cannot
// take an error text for a value.
int printSetting(const engine::Settings& settings, const std::string& key) {
    if (!settings.has(key)) {
        std::fprintf(stderr, "dicerace: there is no setting '%s'\n", key.c_str());
        return engine::kSettingsExitCode;
    }
    std::printf("%s\n", settings.getString(key).c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // Filled by the parser for every kind of run; the simulation and the window later copy the
    // fields they share, such as the scene, from here.
    app::HeadlessOptions options;
    engine::Settings settings;
    std::optional<std::string> seedText;  // read here, so that "-1" or "4.7" is refused
    CLI::App cli{"dicerace - a dice race board game"};
    bool headless = false;
    cli.add_flag("--headless", headless, "Run without a window (fixed 1/60 s steps)");
    cli.add_option("--scene", options.scene, "Scene to load by name");
    cli.add_option("--seed", seedText,
                   "Seed of the random sources, 0 to 2^64-1 (default: the game.seed setting)");
    cli.add_flag("--fast", options.fast, "Run as fast as the CPU allows instead of real time");
    cli.add_option("--time-limit", options.timeLimit, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--event-log", options.eventLog, "Write JSON-lines events to FILE (- = stdout)");
    cli.add_flag("--list-scenes", options.listScenes, "Print the scene names and exit");
    cli.add_flag("--autoplay", options.autoplay,
                 "The local seat plays itself too (seat 0 offline, its room seat online)");
    cli.add_option("--scenario", options.scenario, "Play a scenario file (sets the scene)");
    cli.add_option("--script", options.script,
                   "Play a script of presses, typing and waits (headless: the run ends with it; "
                   "the window: its screenshot lines write pictures)");
    cli.add_flag("--online", options.online,
                 "Play in a room of the game server (the net.game_server setting)");
    cli.add_option("--speed", options.speed,
                   "Headless real-time runs: game seconds per wall second (default 1)")
        ->check(CLI::Range(0.01, 1000.0));
    cli.add_flag("--every-frame", options.everyFrame,
                 "With --fast, step game scenes every 1/60 s instead of skipping idle frames");
    // 0 means that no simulation was asked for. The check below refuses 0 on the command line, so
    // the two cannot be confused.
    int matches = 0;
    cli.add_option("--matches", matches,
                   "Simulate N offline matches of four computer seats per map and print statistics")
        ->check(CLI::PositiveNumber);
    // Stays 0 without --jobs and is passed on like that, leaving the number of workers to the
    // simulation.
    int jobs = 0;
    cli.add_option("--jobs", jobs,
                   "With --matches, play them on J worker processes (default: one per core)")
        ->check(CLI::PositiveNumber);
    // -1 marks a missing --map, since 0 is a map of its own; the tests further down therefore ask
    // for map >= 0.
    int map = -1;
    cli.add_option("--map", map,
                   "Play the offline match on map 0, 1 or 2, opened at once without the startup "
                   "scene and the menu (same as --scene GameScene_N)")
        ->check(CLI::Range(0, 2));
    app::WindowOptions window;
    cli.add_option("--screenshot", window.screenshot,
                   "Write a PNG of the window after --after game seconds, then exit");
    cli.add_option("--after", window.after, "Game seconds before the screenshot (default 3)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--bench-frames", window.benchFrames,
                   "Draw N frames of a running match, print frame times and memory, then exit")
        ->check(CLI::PositiveNumber);
    std::string settingToPrint;
    cli.add_option("--print-setting", settingToPrint,
                   "Print the value one setting has here (file, environment and --set applied) "
                   "and exit: for scripts");
    // Must be registered before the parse, which is what fills `settings`; read no value from it
    // above that point.
    engine::addSettingsOptions(cli, settings);
    // A setting that cannot be used says what and where; the help would not add to that.
    cli.failure_message([](const CLI::App* app, const CLI::Error& e) {
        if (e.get_exit_code() == engine::kSettingsExitCode) return std::string(e.what()) + "\n";
        return CLI::FailureMessage::simple(app, e);
    });
    // On a parse error, and also for --help, this macro returns from main, so the code below runs
    // only with checked options.
    CLI11_PARSE(cli, argc, argv);
    // Comes before the seed check, so a setting can be printed even next to a --seed that would be
    // refused.
    if (!settingToPrint.empty()) return printSetting(settings, settingToPrint);
    // Global to the process, so it is set before a run of any kind starts; without --map it keeps
    // the value it had.
    if (map >= 0) game::Manager::mapid = map;
    const std::string mapScene = map >= 0 ? game::gameSceneName(map) : std::string{};
    const std::optional<std::uint64_t> seed = seedOf(seedText, settings);
    // A --seed that cannot be read ends with the same exit code as a bad setting.
    if (!seed) return engine::kSettingsExitCode;
    options.seed = *seed;
    const game::backend::BackendHosts hosts = game::backend::backendHostsFrom(settings);
    // The kinds of run are tried in a fixed order: simulation, headless, window. With --matches,
    // the flags --headless and --online change nothing.
    if (matches > 0) {
        // An explicit --scene wins over --map: given --map 2 and --scene GameScene_0, the
        // simulation is handed GameScene_0.
        if (options.scene.empty()) options.scene = mapScene;
        app::SimulationOptions sim;
        sim.matches = matches;
        // With neither option, `sim.scenes` keeps its default.
        if (!options.scene.empty()) sim.scenes = {options.scene};
        sim.firstSeed = *seed;
        sim.everyFrame = options.everyFrame;
        sim.jobs = jobs;
        return app::runSimulation(sim);
    }
    if (options.online && options.fast) {
        // A room's clocks agree only when every client runs at the same pace.
        std::fprintf(stderr, "dicerace: --online runs in real time; use --speed, not --fast\n");
        return 2;
    }
    // --list-scenes and --scenario imply a headless run, so neither needs --headless beside it.
    if (headless || options.listScenes || !options.scenario.empty()) {
        if (options.scene.empty()) options.scene = mapScene;
        // Headless runs stay off the network unless a backend is named on purpose.
        if (!settings.fromDefault("net.backend")) options.backend = hosts.backend;
        options.gameServer = settings.getString("net.game_server");
        // Like the backend, the probe needs a value set on purpose; the default of the setting is
        // not enough here.
        if (!settings.fromDefault("net.probe")) options.probe = settings.getString("net.probe");
        options.http = engine::httpOptionsFrom(settings);
        return app::runHeadless(options);
    }
    // The scene and the map scene stay apart here, where a headless run merges them: an empty
    // scene has a meaning of its own for the window.
    window.scene = options.scene;
    window.script = options.script;
    window.mapScene = mapScene;
    // Unless a seed is given, the window plays a new match every time.
    if (seedText || !settings.fromDefault("game.seed")) window.seed = *seed;
    // A benchmark measures a running match, so the local seat plays itself even without
    // --autoplay.
    window.autoplay = options.autoplay || window.benchFrames > 0;
    window.width = settings.getInt("window.width", 450);  // in range: checked with the settings
    window.height = settings.getInt("window.height", 800);
    window.prefsPath = settings.getString("prefs.path", "");
    // Unlike a headless run, the window also accepts the default backend and, below, the default
    // probe.
    window.backend = hosts.backend;
    window.http = engine::httpOptionsFrom(settings);
    window.online = options.online;
    window.gameServer = settings.getString("net.game_server");
    window.probe = settings.getString("net.probe");
    return app::runWindow(window);
}
