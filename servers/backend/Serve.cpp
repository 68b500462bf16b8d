#include "servers/backend/Serve.hpp"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "servers/backend/HttpService.hpp"
#include "servers/backend/MakeServer.hpp"
#include "servers/backend/OpenStorage.hpp"

namespace backend {

namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Waits for a stop signal until `finished`; on one, stops the service. The server only
// accepts a stop once it runs, so the stop is repeated until run() has returned.
void watchForStop(HttpService& service, const std::atomic<bool>& finished) {
    sigset_t set = stopSignals();
    timespec pause{0, 100'000'000};
    while (!finished) {
        int signal = sigtimedwait(&set, nullptr, &pause);
        if (signal < 0) continue;
        std::fprintf(stderr, "dicerace-backend: stopping (signal %d)\n", signal);
        while (!finished) {
            service.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

}  // namespace

void blockStopSignals() {
    sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A client that hangs up mid-answer must not end the server.
    ::signal(SIGPIPE, SIG_IGN);
}

int serve(const Settings& settings, Storage& store) {
    std::string problem;
    std::unique_ptr<httplib::Server> server = makeServer(settings.tls, problem);
    if (!server) {
        std::fprintf(stderr, "dicerace-backend: %s\n", problem.c_str());
        return 1;
    }
    HttpService service(settings, store, std::move(server));
    int port = service.bind();
    if (port < 0) {
        std::fprintf(stderr, "dicerace-backend: cannot listen on %s:%d\n", settings.bind.c_str(),
                     settings.port);
        return 1;
    }
    std::fprintf(stderr, "dicerace-backend: database %s\n",
                 printableAddress(settings.database).c_str());
    // The address stays first on the line: scripts and tests read the port from it.
    std::fprintf(stderr, "dicerace-backend: listening on %s:%d (%s)\n", settings.bind.c_str(), port,
                 settings.tls.on() ? "https" : "http");
    std::fflush(stderr);

    std::atomic<bool> finished{false};
    std::thread watcher(watchForStop, std::ref(service), std::cref(finished));
    bool served = service.run();
    finished = true;
    watcher.join();
    if (!served) std::fprintf(stderr, "dicerace-backend: serving failed\n");
    return served ? 0 : 1;
}

}  // namespace backend
