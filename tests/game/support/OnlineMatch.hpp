#pragma once

// A game scene played online against the in-process relay: the scene builder's session,
// controller and seats as they are, the game server scripted by the test. The relay has one
// client, this one; the other clients of the room are the test's peers.

#include <memory>
#include <string>

#include "../../online/support/LoopbackRelay.hpp"
#include "support/MatchFixture.hpp"

namespace gametest {

struct OnlineMatch {
    Match m;
    onlinetest::LoopbackRelay* relay = nullptr;

    OnlineMatch() {
        auto loopback = std::make_unique<onlinetest::LoopbackRelay>();
        relay = loopback.get();
        m.engine.setWebSockets(std::move(loopback));
        game::Manager::onlinemode = true;
        game::Manager::Aimode = false;
        game::Manager::offlinemode = false;
        game::playerinfo::setUsername("me");
        game::playerinfo::setUserid("mrv-me");
        game::playerinfo::setAvatar(4);
        game::playerinfo::setDice(2);
    }
    ~OnlineMatch() {
        game::Manager::onlinemode = false;
        game::Manager::Aimode = true;
        game::Manager::offlinemode = true;
        game::Manager::probePage.clear();
        m.engine.time().setTimeScale(1);
    }

    // Loads the map and runs until the connection is open and the room has answered.
    void enter(const std::string& scene = "GameScene_0") {
        ASSERT_TRUE(m.engine.loadScene(scene));
        m.runFor(1.2);
        ASSERT_EQ(server().connection, 1);
    }
    game::Server& server() const { return *m.manager().server; }
    bool shown(int seat) const { return m.seat(seat).gameObject().activeSelf(); }
    // The texts this device sent of the given kind ("usr_2", "sg"...).
    std::vector<std::string> sentOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& t : relay->received)
            if (t == name || t.rfind(name + "#", 0) == 0) out.push_back(t);
        return out;
    }
};

inline int fieldCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '#')) + 1;
}

}  // namespace gametest
