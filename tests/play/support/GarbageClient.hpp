#pragma once

// A rogue client of the relay: it joins a room like a game does, then sends what no game
// sends: random bytes, messages cut short, numbers that are not numbers, seats that do not
// exist; or well-formed messages in other seats' names.

#include <memory>

namespace playtest {

class GarbageClient {
public:
    explicit GarbageClient(int relayPort);
    ~GarbageClient();
    // In a room with game clients.
    bool joined() const { return joined_; }
    // `count` malformed texts, a few milliseconds apart.
    void sendGarbage(int count);
    // Well-formed messages that name other seats: throws, choices, time-outs, a lost seat.
    void sendForgeries(int count);

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
    bool joined_ = false;
};

}  // namespace playtest
