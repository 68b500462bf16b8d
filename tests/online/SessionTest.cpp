// The session on its own, against the in-process relay: the connect sequence, the open and
// error reports, one message per frame, and what each kind of message is handed on as. The
// game is stood in for by a handler that writes down what it was asked; the scene-level
// cases (pieces, seats, the match start) are in tests/game/SessionTest.cpp.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.hpp"
#include "online/Server.hpp"
#include "online/SessionHandler.hpp"
#include "online/protocol/Create.hpp"
#include "support/LoopbackRelay.hpp"

using game::Server;
using onlinetest::LoopbackRelay;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Turns each request into one short string in calls, so a test can compare kind, fields and order
// at once. The questions about player, mode and start leave no entry; they are answered from the
// fields below, which a test sets before it loads the scene.
struct RecordingGame final : game::SessionHandler {
    std::vector<std::string> calls;
    bool online = true;
    bool computer = false;
    bool started = false;
    game::LocalPlayer me{"guest-12345", 3, 2, "mrv-me"};

    void note(std::string what) { calls.push_back(std::move(what)); }
    static std::string n(int v) { return std::to_string(v); }

    game::LocalPlayer localPlayer() const override { return me; }
    bool onlineMode() const override { return online; }
    bool againstComputer() const override { return computer; }
    // The exchange stores true and returns the old value, so the first call gives true and later
    // ones give false.
    bool claimStart() override { return !std::exchange(started, true); }
    void throwDice(const online::Throw& m) override {
        char wait[16];
        // Two decimals give the float a fixed spelling: 1.35 is noted as "1.35" and 0 as "0.00".
        std::snprintf(wait, sizeof wait, "%.2f", static_cast<double>(m.wait));
        note("throw " + std::string(wait) + " " + n(m.die0) + " " + n(m.die1));
    }
    void chooseDie(const online::DieChoice& m) override {
        note("choose " + n(m.seat) + " " + n(m.die) + " " + n(m.chosen) + " " + n(m.other));
    }
    void turnExpired(int seat) override { note("expired " + n(seat)); }
    void randomOutcome(const online::RandomOutcome& m) override {
        // The kind's numeric value is the index, so this order must follow the order of its
        // enumerators.
        const char* kinds[] = {"Qd", "Qm", "Qp"};
        note(std::string(kinds[static_cast<int>(m.kind)]) + " " + n(m.seat) + " " + n(m.steps));
    }
    void aliveHeard(int seat, int tick) override { note("alive " + n(seat) + " " + n(tick)); }
    void chatLine(const online::ChatLine& m) override { note("chat " + n(m.seat) + " " + m.text); }
    void phraseSticker(const online::PhraseSticker& m) override {
        note("phrase " + n(m.seat) + " " + n(m.phrase));
    }
    void emojiSticker(const online::EmojiSticker& m) override {
        note("emoji " + n(m.seat) + " " + n(m.emoji));
    }
    void typing(const online::Typing& m) override {
        note(std::string(m.typing ? "typing " : "cleared ") + n(m.seat));
    }
    void showPieces(int first, int last) override { note("show " + n(first) + "-" + n(last)); }
    void startFillingSeats() override { note("fill seats"); }
    void seatedByRoom() override { note("seated"); }
    void startMatch() override { note("start"); }
    void markComputerSeats(const std::array<bool, 3>& c) override {
        // Each flag becomes 0 or 1: true, false, true is noted as "computer 101".
        note("computer " + n(c[0]) + n(c[1]) + n(c[2]));
    }
    void showState(const std::string& text) override { note("state " + text); }
    void showDisconnected() override { note("dc"); }
    void localSeatLost() override { note("lost"); }
};

struct SessionTest : ::testing::Test {
    // Declared before the engine and so destroyed after it: the Server in the engine's scene holds
    // a pointer to this object.
    RecordingGame game;
    engine::Engine engine{3};
    // Only observes: the engine owns the relay once the constructor has moved it in.
    LoopbackRelay* relay = nullptr;
    // Set each time GameScene_0 is built. It is null before the first load and must not be used
    // once that scene has been replaced.
    Server* server = nullptr;

    SessionTest() {
        Server::resetSeatTable();
        auto loopback = std::make_unique<LoopbackRelay>();
        // Taken before the move below, which leaves loopback empty.
        relay = loopback.get();
        engine.setWebSockets(std::move(loopback));
        engine.registerScene("GameScene_0", [this](engine::Scene& s) {
            server = &s.create("Server").addComponent<Server>();
            // Set while the scene is being built, because the session already asks for the mode
            // and the player in its first frame.
            server->handler = &game;
        });
        engine.registerScene("MainMenu", [](engine::Scene&) {});
    }
    ~SessionTest() override {
        Server::resetSeatTable();
        // An address set by one test must not reach the test that expects the default one.
        Server::gameServer.clear();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Rounds to whole frames: 0.9 s gives 54 and 1.1 s gives 66. The added 0.5 keeps a product
    // just below a whole number from losing a frame.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Enters the scene and lets the connection open; the room has answered "create".
    void connected() {
        engine.loadScene("GameScene_0");
        // 66 frames get past the 1 s wait before connecting. Some of the calls to the game follow
        // one frame later, so tests that compare calls run another frame and empty the list first.
        seconds(1.1);
        ASSERT_EQ(server->connection, 1);
    }
    // What the game was asked since the last look.
    std::vector<std::string> newCalls() { return std::exchange(game.calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(SessionTest, TheSessionWaitsASecondConnectsAndAnnouncesThePlayer) {
    Server::gameServer = "ws://relay.test:8050";
    engine.loadScene("GameScene_0");
    frames(1);
    EXPECT_EQ(Server::state, "connecting to server");
    EXPECT_EQ(Server::UserName, "guest-12345");
    EXPECT_EQ(Server::userId, "mrv-me");
    // With the first frame this makes 55 frames, short of the 60 in a second; the 12 after the
    // check bring it to 67.
    seconds(0.9);
    EXPECT_EQ(relay->connects, 0) << "the connect sequence waits 1 s first";
    seconds(0.2);
    ASSERT_EQ(relay->connects, 1);
    EXPECT_EQ(relay->url, "ws://relay.test:8050");
    EXPECT_EQ(server->connection, 1);
    EXPECT_EQ(Server::state, "waiting for opponent");
    ASSERT_FALSE(relay->received.empty());
    // The four values of game.me appear in this text: the name guest-12345, then 3, further on 2,
    // and mrv-me. The parts are joined by a separator of several characters.
    EXPECT_EQ(relay->received[0],
              "create9#*$#@4#*$#@0#*$#@guest-12345#*$#@3#*$#@0#*$#@0#*$#@2#*$#@mrv-me"
              "#*$#@extra#*$#@1#*$#@#*$#@0");
    frames(1);
    // Each state text is reported to the game as well as kept in Server::state, in the order the
    // states were reached.
    EXPECT_EQ(newCalls(), (Calls{"state connecting to server", "state waiting for opponent",
                                 "fill seats", "show 0-0"}));
}

TEST_F(SessionTest, WithoutASettingTheEndpointIsTheSettingsDefault) {
    connected();
    EXPECT_EQ(relay->url, "ws://127.0.0.1:8050");
}

TEST_F(SessionTest, OfflineNoConnectionIsMade) {
    game.online = false;
    // A marker: reading the profile would replace it with "guest-12345".
    Server::UserName = "left over";
    engine.loadScene("GameScene_0");
    seconds(2);
    EXPECT_EQ(relay->opened, 0);
    EXPECT_EQ(Server::state, "");
    EXPECT_EQ(Server::UserName, "left over") << "the profile is read only for a connection";
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(SessionTest, AnErrorShowsTheDisconnectionAndOnlyOnStartTriesAgain) {
    relay->refuse = true;
    engine.loadScene("GameScene_0");
    seconds(1.2);
    EXPECT_EQ(Server::state, "error in connecting");
    EXPECT_EQ(newCalls(), (Calls{"state connecting to server", "state error in connecting", "dc"}));
    seconds(5);
    // A refused attempt counts in connects too, which is why the successful retry below makes it
    // 2.
    EXPECT_EQ(relay->connects, 1) << "no new attempt by itself";

    relay->refuse = false;
    // OnStart is reached by name here and directly further down. Each time 1.2 s leaves room for
    // the 1 s wait of a new connect sequence.
    server->call("OnStart");
    seconds(1.2);
    EXPECT_EQ(relay->connects, 2);
    EXPECT_EQ(server->connection, 1);
    server->OnStart();
    seconds(1.2);
    EXPECT_EQ(relay->connects, 2) << "a live connection is kept";
}

TEST_F(SessionTest, AnErrorInAMatchAgainstComputersIsNobodysConcern) {
    relay->refuse = true;
    game.computer = true;
    engine.loadScene("GameScene_0");
    seconds(1.2);
    // Against people the same failure also gives the error state and "dc"; here neither reaches
    // the game.
    EXPECT_EQ(newCalls(), (Calls{"state connecting to server"}));
}

TEST_F(SessionTest, MessagesOfOneFrameAreHandledInTheNextFramesOneByOneInOrder) {
    connected();
    frames(1);
    // Drops the calls made while connecting, so the checks below see only what the messages cause.
    newCalls();
    relay->deliver("tde#2");
    relay->deliver("g#1#7");
    EXPECT_EQ(server->nextEventIn(), 0) << "a queued message is due at once";
    frames(1);
    EXPECT_EQ(newCalls(), (Calls{"expired 2"}));
    EXPECT_EQ(server->nextEventIn(), 0);
    frames(1);
    EXPECT_EQ(newCalls(), (Calls{"alive 1 7"}));
    // With the queue empty the next event is reported as very far off, where a waiting message
    // gives 0.
    EXPECT_GT(server->nextEventIn(), 1e9);
}

TEST_F(SessionTest, TextsFromTheReceivingThreadAreAllHandledInTheOrderTheyCame) {
    connected();
    frames(1);
    newCalls();
    constexpr int kTexts = 500;
    // Only deliver runs on this thread. The list of calls has no lock, so it relies on the session
    // queueing each text and handling it inside a frame, on the test's thread.
    std::thread receiving([this] {
        for (int i = 0; i < kTexts; ++i) relay->deliver("g#1#" + std::to_string(i));
    });
    // Frames while the other thread is still queueing, then until the queue is empty.
    for (int frame = 0; frame < kTexts && game.calls.size() < kTexts; ++frame) frames(1);
    // After the join no more texts can arrive. At one text per frame the rest need at most 500
    // frames; the bound of 1000 ends the loop if one was lost.
    receiving.join();
    for (int frame = 0; frame < 2 * kTexts && game.calls.size() < kTexts; ++frame) frames(1);
    // Two spare frames would bring out a text that is handled twice.
    frames(2);
    const Calls calls = newCalls();
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(kTexts));
    for (int i = 0; i < kTexts; ++i)
        ASSERT_EQ(calls[static_cast<std::size_t>(i)], "alive 1 " + std::to_string(i));
}

TEST_F(SessionTest, EveryRelayedKindIsHandedOnWithItsFields) {
    struct Case {
        const char* text;
        const char* call;
    };
    // An empty call means that nothing reaches the game. Some texts do not map field by field:
    // "dfp#1#2#4#3" carries the seat last and is noted as "choose 3 1 2 4", "Qd#1" has no steps
    // and gives 0, and the chat text of "chtN#1#a#b" ends at the next separator.
    const Case cases[] = {
        {"dth#0#4#2", "throw 0.00 4 2"},
        {"dth#1.35#6#1", "throw 1.35 6 1"},
        {"dfp#1#2#4#3", "choose 3 1 2 4"},
        {"tde#0", "expired 0"},
        {"g#2#15", "alive 2 15"},
        {"Qd#1", "Qd 1 0"},
        {"Qm#2#-4", "Qm 2 -4"},
        {"Qp#3#5", "Qp 3 5"},
        {"chtN#1#salam", "chat 1 salam"},
        {"chtN#1#a#b", "chat 1 a"},
        {"chtxt#2#21", "phrase 2 21"},
        {"chemj#0#7", "emoji 0 7"},
        {"chttyp#3", "typing 3"},
        {"clrcht#3", "cleared 3"},
        {"sg#0#1#1", "start"},
        {"lfw#2", ""},
        {"left", ""},
        {"xfull", ""},
    };
    connected();
    frames(1);
    newCalls();
    // Set after connecting, since the session start puts it back to -1. With the local seat at 1,
    // "lfw#2" is about another player and stays silent.
    Server::Myturn = 1;
    for (const Case& c : cases) {
        // A frame handles one message, so the calls read after it belong to this case alone.
        relay->deliver(c.text);
        frames(1);
        Calls calls = newCalls();
        if (std::string(c.call).empty()) {
            EXPECT_TRUE(calls.empty()) << c.text;
        } else {
            ASSERT_FALSE(calls.empty()) << c.text;
            // Only the first call is compared; this test leaves open whether a message leads to
            // more.
            EXPECT_EQ(calls.front(), c.call) << c.text;
        }
    }
}

TEST_F(SessionTest, GarbageAndForgedMessagesChangeNothing) {
    // Among these are a die of 7 ("dth#0#7#1"), a seat of 4 where seats run from 0 to 3 ("tde#4"),
    // too few fields ("dfp#0#1") and letters where a number belongs ("g#1#x").
    const char* garbage[] = {
        "",
        "#",
        "###",
        "dth",
        "dth#x#1#2",
        "dth#0#7#1",
        "dth#99#1#1",
        "dfp#0#1",
        "dfp#2#1#1#0",
        "dfp#0#1#1#4",
        "tde#-1",
        "tde#4",
        "tde#",
        "g#5#1",
        "g#1#x",
        "lfw#9",
        "Qm#0",
        "Qp#7#1",
        "usr_2#a#b",
        "usr_9#a",
        "sg#1",
        "Users&RoomInd3#a#b",
        "Users&RoomInd5#a",
        "RoomCreatedX",
        "chtN#4#hi",
        "hello",
        "\xff\xfe#\x01",
    };
    connected();
    frames(1);
    newCalls();
    Server::Myturn = 1;
    // Copied after the session start, which clears names itself; a difference at the end can then
    // only come from the messages.
    const auto seatsBefore = Server::username;
    for (const char* text : garbage) {
        relay->deliver(text);
        frames(1);
        EXPECT_TRUE(newCalls().empty()) << text;
    }
    EXPECT_EQ(Server::Myturn, 1);
    EXPECT_EQ(Server::username, seatsBefore);
    EXPECT_EQ(server->connection, 1) << "the session goes on";
}

TEST_F(SessionTest, TheLostSeatDisconnectsOthersChangeNothing) {
    connected();
    frames(1);
    newCalls();
    // Makes seat 2 the local one: "lfw#1" is then another player's loss and "lfw#2" our own.
    Server::Myturn = 2;
    relay->deliver("lfw#1");
    frames(1);
    EXPECT_TRUE(newCalls().empty());
    EXPECT_TRUE(relay->alive());

    relay->deliver("lfw#2");
    relay->deliver("dth#0#3#3");  // queued behind it: never handled
    // Three frames are enough to handle both queued texts at one a frame, so the missing "throw"
    // shows that the second was dropped.
    frames(3);
    EXPECT_EQ(newCalls(), (Calls{"lost", "state error in connecting", "dc"}));
    EXPECT_FALSE(relay->alive());
    EXPECT_EQ(server->connection, 0);
    EXPECT_EQ(Server::state, "error in connecting");
}

TEST_F(SessionTest, AClosedSessionNeitherConnectsNorHearsAnyMore) {
    engine.loadScene("GameScene_0");
    frames(1);
    server->close();  // during the connect sequence's wait
    // Well past the 1 s wait, so a connect that was still pending would have happened by now.
    seconds(2);
    EXPECT_EQ(relay->connects, 0);

    // Closing is not final: OnStart runs the connect sequence again on the same Server.
    server->OnStart();
    seconds(1.2);
    ASSERT_EQ(server->connection, 1);
    frames(1);
    newCalls();
    // No frame runs before the close, so this text is still in the queue when the session ends.
    relay->deliver("tde#1");
    server->close();
    relay->deliver("tde#2");
    frames(2);
    EXPECT_TRUE(newCalls().empty()) << "neither the queued nor a late message is handled";
    server->send("dth#0#1#1");
    EXPECT_EQ(server->sent.back(), "dth#0#1#1") << "kept although it went nowhere";
    // The list covers the whole test. The first attempt was closed before it connected, so the one
    // create comes from the second.
    EXPECT_EQ(relay->received.size(), 1u) << "only the create";
}

TEST_F(SessionTest, TheSceneEndingClosesTheConnection) {
    connected();
    EXPECT_TRUE(relay->alive());
    // Nothing here calls close, so replacing the scene has to do it. The relay can still be asked
    // afterwards because it belongs to the engine and not to the scene.
    engine.loadScene("MainMenu");
    frames(1);
    EXPECT_FALSE(relay->alive());
}

}  // namespace
