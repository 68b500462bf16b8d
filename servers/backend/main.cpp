// dicerace-backend: the reference web backend. See the README ("The reference backend").

#include <cstdio>
#include <memory>
#include <string>

#include "servers/backend/CommandLine.hpp"
#include "servers/backend/OpenStorage.hpp"
#include "servers/backend/OperatorCommands.hpp"
#include "servers/backend/Serve.hpp"

namespace {

// Returns the process's exit code. The storage is owned here, so it outlives the serve() or
// operator call that borrows it, and is destroyed on the way out, also when a StorageError passes
// through.
int run(const backend::Invocation& inv) {
    using backend::Command;
    const std::string& database = inv.settings.database;
    // Only a database kept in a file needs its folder; a PostgreSQL address skips this step.
    if (!backend::isPostgresAddress(database) && !backend::prepareDatabaseFolder(database))
        return 1;
    // An operator command makes one call at a time; the server one per request thread.
    int callers = inv.command == Command::Serve ? inv.settings.threads : 1;
    std::unique_ptr<backend::Storage> storage = backend::openStorage(database, callers);
    backend::Storage& store = *storage;
    switch (inv.command) {
        case Command::Serve:
            return backend::serve(inv.settings, store);
        case Command::AddNews:
            return backend::addNews(store, inv.newsText, inv.newsVersion);
        case Command::ListReports:
            return backend::listReports(store);
        case Command::Gift:
            return backend::gift(store, inv.giftId, inv.giftCoins);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything that could start a thread, since a new thread inherits the signal mask
    // of its creator.
    backend::blockStopSignals();
    backend::Parsed parsed = backend::parseCommandLine(argc, argv);
    // Without an invocation the outcome is already settled, and no storage is opened.
    if (!parsed.invocation) return parsed.exitCode;
    try {
        return run(*parsed.invocation);
    } catch (const backend::StorageError& failure) {
        std::fprintf(stderr, "dicerace-backend: %s\n", failure.what());
        return 1;
    }
}
