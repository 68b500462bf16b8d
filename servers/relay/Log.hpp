#pragma once

// One line per event on stderr, each starting with the program's name and written in one
// call, so that the lines of several event loops do not run into each other. Lines never
// carry a player's name, id or message text: connections and rooms are known by number.

namespace relay {

void setQuiet(bool quiet);

// Connection and room events; left out with --quiet.
[[gnu::format(printf, 1, 2)]] void logInfo(const char* format, ...);
// Refusals, limits crossed, failures; always written.
[[gnu::format(printf, 1, 2)]] void logWarning(const char* format, ...);

}  // namespace relay
