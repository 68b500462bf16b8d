// dicerace-relay: the reference game server. See the README ("The relay").

#include <cstdio>
#include <exception>

#include "servers/relay/CommandLine.hpp"
#include "servers/relay/Serve.hpp"

int main(int argc, char** argv) {
    relay::Parsed parsed = relay::parseCommandLine(argc, argv);
    if (!parsed.settings) return parsed.exitCode;
    try {
        return relay::serve(*parsed.settings);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "dicerace-relay: %s\n", failure.what());
        return 1;
    }
}
