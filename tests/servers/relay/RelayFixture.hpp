#pragma once

// A test with its own relay on a free port, players to announce and the reading of the room
// list written out here by hand, so that the relay's own code is not checked against itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RelayProcess.hpp"
#include "TestClient.hpp"

namespace relaytest {

struct Player {
    std::string name;
    int avatar = 0;
    int gameAvatar = 0;
    int ring = 0;
    int dice = 0;
    std::string userId;
    std::string friendCode;
};

// Every member of `room` sends `each` alive ticks ("g#seat#i") at once, from a thread of its
// own, and reads back what the room heard: what each member received, in its order.
inline std::vector<std::vector<std::string>> sendAtOnce(const std::vector<TestClient*>& room,
                                                        int each) {
    std::vector<std::vector<std::string>> seen(room.size());
    std::vector<std::thread> seats;
    for (std::size_t s = 0; s < room.size(); ++s) {
        seats.emplace_back([&, s] {
            for (int i = 0; i < each; ++i)
                room[s]->send("g#" + std::to_string(s) + "#" + std::to_string(i));
            seen[s] = room[s]->receiveMany(room.size() * static_cast<std::size_t>(each));
        });
    }
    for (std::thread& t : seats) t.join();
    return seen;
}

// The "create" a game client sends for `p`.
inline std::string createText(const Player& p) {
    const std::string s = "#*$#@";
    return "create9" + s + "4" + s + "0" + s + p.name + s + std::to_string(p.avatar) + s +
           std::to_string(p.gameAvatar) + s + std::to_string(p.ring) + s + std::to_string(p.dice) +
           s + p.userId + s + "extra" + s + "1" + s + p.friendCode + s + "0";
}

// Player k of a test, with values that differ between players and between groups.
inline Player player(int k, std::string friendCode = "") {
    return {"name-" + std::to_string(k), 10 + k, 20 + k, 30 + k, 40 + k, "id-" + std::to_string(k),
            std::move(friendCode)};
}

// The room-list message for `players` as a client reads it: "###" made "#", split at "#".
inline std::vector<std::string> roomListFields(const std::string& text) {
    std::string joined;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "###") == 0) {
            joined += '#';
            i += 3;
        } else {
            joined += text[i++];
        }
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = joined.find('#', start);
        fields.push_back(joined.substr(start, at - start));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

// What the room list for `players` (in joining order) must read.
inline std::vector<std::string> expectedRoomList(const std::vector<Player>& players) {
    std::vector<std::string> f = {"Users&RoomInd" + std::to_string(players.size())};
    for (const Player& p : players) f.push_back(p.name);
    for (const Player& p : players) f.push_back(std::to_string(p.avatar));
    for (const Player& p : players) f.push_back(std::to_string(p.gameAvatar));
    for (const Player& p : players) f.push_back(std::to_string(p.dice));
    for (const Player& p : players) f.push_back(std::to_string(p.ring));
    for (const Player& p : players) f.push_back(p.userId);
    return f;
}

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(std::vector<std::string> extra = {}) {
        clients_.clear();
        relay_.reset();
        relay_ = std::make_unique<RelayProcess>(extra);
        ASSERT_GT(relay_->port(), 0) << relay_->log();
    }

    // A new client, connected and opened.
    TestClient& connect() {
        clients_.push_back(std::make_unique<TestClient>(relay_->port()));
        EXPECT_TRUE(clients_.back()->opened());
        return *clients_.back();
    }

    // A new client that announced `p`.
    TestClient& announce(const Player& p) {
        TestClient& c = connect();
        EXPECT_TRUE(c.send(createText(p)));
        return c;
    }

    // Four clients in one room, every join message read; seat k is players[k].
    std::vector<TestClient*> fullRoom(const std::vector<Player>& players) {
        std::vector<TestClient*> room;
        for (std::size_t k = 0; k < players.size(); ++k) {
            room.push_back(&announce(players[k]));
            if (k == 0) {
                EXPECT_EQ(room[0]->receive(), "RoomCreated");
                continue;
            }
            std::vector<Player> joined(players.begin(), players.begin() + k + 1);
            for (TestClient* c : room) {
                std::optional<std::string> list = c->receive();
                EXPECT_TRUE(list && roomListFields(*list) == expectedRoomList(joined))
                    << list.value_or("(nothing)");
            }
        }
        return room;
    }

    // Whether `client` receives nothing for a short while.
    static bool hearsNothing(TestClient& client, double seconds = 0.15) {
        std::optional<std::string> text = client.receive(seconds);
        EXPECT_FALSE(text) << *text;
        return !text;
    }

    std::unique_ptr<RelayProcess> relay_;
    std::vector<std::unique_ptr<TestClient>> clients_;
};

}  // namespace relaytest
