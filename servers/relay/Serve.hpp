#pragma once

#include "servers/relay/Settings.hpp"

namespace relay {

// Listens and relays until SIGINT or SIGTERM, then takes no more connections, closes every
// open one (1001, going away; at most --stop-grace for clients that do not answer) and
// returns the exit code: 0 after a stop, 1 when it cannot listen.
int serve(const Settings& settings);

}  // namespace relay
