/*
 * Runs the relay as a program and checks what its operator sees: exit codes, error texts, how
 * quickly a signal stops it and what reaches its log. runRelay serves for relays that end by
 * themselves; the other tests work on the fixture's running relay_, which start() replaces when a
 * test needs other settings or another run. Several tests read the log only after stop(), so that
 * the lines of the shutdown are in it.
 */
#include <signal.h>

#include <chrono>
#include <thread>

#include "RelayFixture.hpp"

namespace relaytest {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(RelayCommandLineTest, HelpExitsZeroAndABadCommandLineTwo) {
    CommandResult help = runRelay({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--port", "--bind", "--max-frame", "--rate", "--idle", "--handshake-timeout",
          "--max-connections", "--max-backlog", "--stop-grace", "--quiet", "--threads",
          "--max-per-address", "--ping"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
    }
    // 70000 is past the highest port, 65535. A command line that cannot be used gives 2, while a
    // relay that cannot listen gives 1, as the next test checks.
    EXPECT_EQ(runRelay({"--port", "70000"}).exitCode, 2);
    EXPECT_EQ(runRelay({"--rate", "fast"}).exitCode, 2);
    EXPECT_EQ(runRelay({"--no-such-option"}).exitCode, 2);
}

class RelayLifecycleTest : public RelayTest {};

TEST_F(RelayLifecycleTest, ABusyPortOrABadAddressIsAClearError) {
    // The fixture's relay already holds this port, so a second one must fail to listen on it.
    CommandResult busy = runRelay({"--port", std::to_string(relay_->port())});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_NE(busy.err.find("cannot listen on 127.0.0.1:"), std::string::npos) << busy.err;
    // Port 0 lets the system choose a free port, which leaves the address as the only thing to
    // fail.
    CommandResult bad = runRelay({"--bind", "not-an-address", "--port", "0"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("not an IP address"), std::string::npos) << bad.err;
}

TEST_F(RelayLifecycleTest, StopSignalsCloseEveryConnectionAndExitZero) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        // The stop at the end of the previous round ended that relay, so each signal gets a fresh
        // one.
        start();
        std::vector<TestClient*> clients = fullRoom({player(0), player(1)});
        clients.push_back(&connect());  // open, but no create yet
        // Each client reads on its own thread, so it answers the relay's close.
        std::vector<int> codes(clients.size(), -2);
        std::vector<std::thread> readers;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            // codes has its full size before the first thread starts and each thread writes only
            // its own element, so no lock is needed. It may be read only after the joins.
            readers.emplace_back([&, i] { codes[i] = clients[i]->closedWith(3); });
        }
        auto begin = Clock::now();
        EXPECT_EQ(relay_->stop(signal), 0) << relay_->log();
        EXPECT_LT(secondsSince(begin), 1.0);
        for (std::thread& t : readers) t.join();
        // 1001 is the WebSocket close code for going away. All three clients must get it,
        // including the one that is in no room.
        EXPECT_EQ(codes, std::vector<int>(clients.size(), 1001)) << relay_->log();
    }
}

TEST_F(RelayLifecycleTest, ClientsThatIgnoreTheCloseDoNotHoldTheStopUp) {
    struct Case {
        std::vector<std::string> settings;
        const char* logLine;
    };
    // Either each closing handshake times out, or the stop's grace runs out first.
    const std::vector<Case> cases = {
        {{"--handshake-timeout", "0.3"},
         "connection 1 closed: relay stopping, the client never answered"},
        {{"--stop-grace", "0.3"}, "2 connections did not close in time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        start(c.settings);
        fullRoom({player(0), player(1)});
        // The clients read nothing while the relay stops, so neither answers its close.
        auto begin = Clock::now();
        EXPECT_EQ(relay_->stop(SIGTERM), 0) << relay_->log();
        // Each case shortens one of the two waits to 0.3 s, which leaves 0.7 s for the rest of the
        // stop.
        EXPECT_LT(secondsSince(begin), 1.0);
        EXPECT_NE(relay_->log().find(c.logLine), std::string::npos) << relay_->log();
    }
}

TEST_F(RelayLifecycleTest, TheLogHasALinePerConnectionAndRoomEventWithoutPlayerData) {
    std::vector<TestClient*> room = fullRoom({player(0), player(1)});
    room[0]->send("chtN#0#secret words");
    // Waiting for the chat's copy makes sure the relay has handled the text before the log is
    // searched for it.
    room[1]->receive();
    room[1]->close();
    // Connection 2 has to leave before connection 1 closes, or the counts expected below (1
    // remain, then 0) could fall to the other connection.
    ASSERT_TRUE(relay_->logShows("room 1 takes no newcomers: a player left"));
    room[0]->close();
    ASSERT_TRUE(relay_->logShows("room 1 removed"));
    ASSERT_EQ(relay_->stop(SIGTERM), 0);
    std::string log = relay_->log();
    for (const char* line :
         {"dicerace-relay: connection 1 opened from 127.0.0.1:", "room 1 opened by connection 1",
          "connection 2 joins room 1 (2 users)", "connection 2 closed: closed by the client (1000)",
          "connection 2 leaves room 1 (1 remain)", "stopping (signal 15)",
          "connection 1 leaves room 1 (0 remain)"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    for (const char* secret : {"name-0", "id-1", "secret words"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
    }
}

TEST_F(RelayLifecycleTest, QuietLeavesOutConnectionAndRoomEventsButNotRefusals) {
    start({"--quiet"});
    fullRoom({player(0), player(1)});
    TestClient& stranger = connect();
    // This is no create, so the relay closes the connection, and that refusal must be logged in
    // spite of --quiet.
    stranger.send("hello");
    stranger.closedWith();
    for (auto& c : clients_) c->close();
    ASSERT_EQ(relay_->stop(SIGTERM), 0);
    std::string log = relay_->log();
    // One word covers both kinds of event, "connection 1 opened" and "room 1 opened".
    EXPECT_EQ(log.find("opened"), std::string::npos) << log;
    EXPECT_EQ(log.find("joins"), std::string::npos) << log;
    EXPECT_NE(log.find("listening on 127.0.0.1:"), std::string::npos) << log;
    EXPECT_NE(log.find("closed: its first message was not a create"), std::string::npos) << log;
}

}  // namespace
}  // namespace relaytest
