/*
 * Formats printf-style arguments into a stack buffer and writes the finished line to stderr; one
 * flag silences the informational lines and leaves the warnings.
 */
#include "servers/relay/Log.hpp"

#include <cstdarg>
#include <cstdio>

namespace relay {

namespace {

bool quietLog = false;

void writeLine(const char* format, std::va_list args) {
    // A longer text is cut to 511 characters plus the terminator.
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    std::fprintf(stderr, "dicerace-relay: %s\n", line);
}

}  // namespace

void setQuiet(bool quiet) {
    quietLog = quiet;
}

void logInfo(const char* format, ...) {
    if (quietLog) return;
    std::va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

}  // namespace relay
