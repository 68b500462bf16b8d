#pragma once

#include "servers/backend/Settings.hpp"
#include "servers/backend/Storage.hpp"

namespace backend {

// Serves until SIGINT or SIGTERM, then stops taking requests, lets the ones in progress
// finish and returns (the caller then closes the database). Returns the exit code.
// SIGINT and SIGTERM must already be blocked in every thread (see blockStopSignals).
int serve(const Settings& settings, Storage& store);

// Blocks SIGINT and SIGTERM so that only serve()'s watcher takes them; call before any
// thread starts.
void blockStopSignals();

}  // namespace backend
