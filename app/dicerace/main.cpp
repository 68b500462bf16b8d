// dicerace: the game. Until the window build exists every run is headless.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/dicerace/HeadlessRun.hpp"

int main(int argc, char** argv) {
    app::HeadlessOptions options;
    CLI::App cli{"dicerace - a dice race board game"};
    bool headless = false;
    cli.add_flag("--headless", headless, "Run without a window (fixed 1/60 s steps)");
    cli.add_option("--scene", options.scene, "Scene to load by name");
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_flag("--fast", options.fast, "Run as fast as the CPU allows instead of real time");
    cli.add_option("--time-limit", options.timeLimit, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--event-log", options.eventLog, "Write JSON-lines events to FILE (- = stdout)");
    cli.add_flag("--list-scenes", options.listScenes, "Print the scene names and exit");
    CLI11_PARSE(cli, argc, argv);
    return app::runHeadless(options);
}
