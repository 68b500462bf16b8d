#pragma once

// The load tool's command line.

#include <optional>
#include <string>
#include <vector>

namespace load {

// game: an alive tick a second per client, and in every room a turn every second or so (a
//       throw, a choice, now and then a chat line, the hand-over), as players play;
// flood: the alive ticks, and the seat whose turn it is sends throws, choices and chat back
//        to back (`window` in flight), `movesPerTurn` a turn, then hands on;
// idle:  nothing after the rooms are full, to read the memory an idle connection costs.
enum class Pace { Game, Flood, Idle };

struct Options {
    std::vector<std::string> server;  // a command line to start, with port 0
    std::string connect;              // or the address of a running server ...
    long pid = 0;                     // ... and its process id
    int rooms = 100;
    double seconds = 10;
    Pace pace = Pace::Game;
    int clientThreads = 4;
    int window = 4;
    int movesPerTurn = 16;
    double setupSeconds = 60;  // the rooms must be full by then
    double drainSeconds = 5;   // for the last messages to come back
    std::string label;         // names the server in the result line
};

// Null after --help (exit code 0) or a bad command line (2): `exitCode` says which.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace load
