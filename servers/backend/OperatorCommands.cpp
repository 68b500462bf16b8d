/*
 * Carries out the operator's commands on the store, with results on stdout, refusals on stderr and
 * 0 or 1 as the exit code. Stored or typed text goes through one escaping helper before it is
 * printed. A StorageError is not caught here and reaches the caller.
 */
#include "servers/backend/OperatorCommands.hpp"

#include <cstdio>

#include "servers/backend/Answers.hpp"

namespace backend {

namespace {

std::string printable(const std::string& text) {
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up pass unchanged; as negative chars they would
    // count as control bytes.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            // Room for the backslash, the x, two digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

int addNews(Storage& store, const std::string& text, std::int32_t version) {
    // Tested before the store is touched, so a refused text adds nothing.
    if (!newsTextFits(text)) {
        std::fprintf(stderr,
                     "dicerace-backend: the game would not read this news text whole (it holds "
                     "\"xxx\" or ends in \"x\")\n");
        return 1;
    }
    std::int64_t number = store.addNews(newsWireText(text), version);
    std::printf("news %lld added (version %d)\n", static_cast<long long>(number), version);
    return 0;
}

int listReports(Storage& store) {
    for (const ProblemReport& r : store.reports()) {
        std::printf("#%lld %s %s id=%s name=%s\n  %s\n", static_cast<long long>(r.number),
                    printable(r.date).c_str(), printable(r.time).c_str(),
                    printable(r.userId).c_str(), printable(r.name).c_str(),
                    printable(r.text).c_str());
    }
    return 0;
}

int gift(Storage& store, const std::string& id, std::int32_t coins) {
    if (!store.setCoinsToAdd(id, coins)) {
        std::fprintf(stderr, "dicerace-backend: no player has the id %s\n", printable(id).c_str());
        return 1;
    }
    std::printf("%s gets %d coins at the next visit\n", printable(id).c_str(), coins);
    return 0;
}

}  // namespace backend
