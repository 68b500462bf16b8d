// dicerace-backend: the reference web backend. See the README ("The reference backend").

#include <cstdio>

#include "servers/backend/CommandLine.hpp"
#include "servers/backend/OperatorCommands.hpp"
#include "servers/backend/Serve.hpp"
#include "servers/backend/Store.hpp"

namespace {

int run(const backend::Invocation& inv) {
    using backend::Command;
    if (!backend::prepareDatabaseFolder(inv.settings.database)) return 1;
    backend::Store store(inv.settings.database);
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
    backend::blockStopSignals();
    backend::Parsed parsed = backend::parseCommandLine(argc, argv);
    if (!parsed.invocation) return parsed.exitCode;
    try {
        return run(*parsed.invocation);
    } catch (const backend::StorageError& failure) {
        std::fprintf(stderr, "dicerace-backend: %s\n", failure.what());
        return 1;
    }
}
