#pragma once

// A nats-server with JetStream for one test, on a free loopback port, its store and log in
// a temporary folder.

#include <sys/types.h>

#include <string>

namespace relaytest {

class NatsServer {
public:
    // Where nats-server is installed; empty when it is not.
    static std::string binary();
    // Whether the tests that need it must fail rather than be skipped where it is missing
    // (TESTS_REQUIRE_NATS set, as scripts/test.sh does).
    static bool required();

    // Starts it and waits until it takes connections (url() is empty if it never did).
    NatsServer();
    ~NatsServer();
    NatsServer(const NatsServer&) = delete;
    NatsServer& operator=(const NatsServer&) = delete;

    const std::string& url() const { return url_; }
    std::string log() const;

private:
    pid_t pid_ = -1;
    std::string folder_;
    std::string url_;
};

}  // namespace relaytest
