/*
 * Follows the backend process from its command line to its end: options and bad databases, stop
 * signals, logging, rate limit, parallel clients and sudden death. The command line tests run the
 * binary once in a folder of their own. The LifecycleTest cases begin with the server that SetUp()
 * started, and some call start() again, which replaces the process but keeps the database; the
 * test of answered writes depends on that.
 */
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BackendFixture.hpp"

namespace backendtest {
namespace {

using Clock = std::chrono::steady_clock;

TEST(BackendCommandLineTest, HelpExitsZeroAndABadOptionTwo) {
    TempFolder folder;
    CommandResult help = runBackend({"--help"}, folder.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--database"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("gift"), std::string::npos) << help.out;
    // 70000 is above 65535, the highest port number.
    EXPECT_EQ(runBackend({"--port", "70000"}, folder.path()).exitCode, 2);
    EXPECT_EQ(runBackend({"--no-such-option"}, folder.path()).exitCode, 2);
}

TEST(BackendCommandLineTest, TheDefaultDatabaseLivesInTheUsersDataFolder) {
    TempFolder folder;
    std::string data = folder.path() + "/data";
    // Set in the test's own environment, which spawn() hands on to the child. It is unset right
    // after the run so that later children do not inherit it.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    CommandResult listed = runBackend({"reports"}, folder.path());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The test creates neither "data" nor "dicerace", so the command has to make both folders
    // itself.
    EXPECT_TRUE(std::filesystem::exists(data + "/dicerace/backend.sqlite3"));
}

TEST(BackendCommandLineTest, AFileThatIsNoDatabaseIsAClearError) {
    TempFolder folder;
    {
        // The inner block closes the stream, so the bytes are in the file before the backend opens
        // it.
        std::ofstream junk(folder.database());
        junk << std::string(8192, 'j');
    }
    CommandResult r = runBackend({"reports", "--database", folder.database()}, folder.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("dicerace-backend: "), std::string::npos) << r.err;
}

class LifecycleTest : public BackendTest {};
INSTANTIATE_STORES(LifecycleTest);

TEST_P(LifecycleTest, StopSignalsEndTheServerPromptlyAndCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        // Needed for the second signal, as the first one ended the server. The database stays, so
        // "p" is registered a second time in that round and still has to get a 200.
        start();
        registerPlayer("p", "Ana");
        // A client that keeps its connection open must not hold the stop up.
        httplib::Client idle("127.0.0.1", server_->port());
        idle.set_keep_alive(true);
        // This request opens the connection that then stays idle during the stop.
        ASSERT_TRUE(idle.Get("/probe"));
        auto begin = Clock::now();
        // 0 means that the server handled the signal and exited by itself; dying from the signal
        // would give -1.
        EXPECT_EQ(server_->stop(signal), 0) << server_->log();
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - begin).count(), 3.0);
    }
}

TEST_P(LifecycleTest, ABusyPortIsAClearError) {
    TempFolder other;
    // Uses a database of its own, so the port is the only thing the two servers compete for.
    CommandResult r = runBackend(
        {"--port", std::to_string(server_->port()), "--database", other.database()}, other.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot listen on 127.0.0.1:"), std::string::npos) << r.err;
}

TEST_P(LifecycleTest, TheLogHasOneLinePerRequestWithoutFieldValues) {
    registerPlayer("secret-id-42", "SecretName");
    get(server_->port(), "/nothing");
    // The server is stopped first, so it can add nothing more to the log; log() reads the file and
    // works without a running process.
    ASSERT_EQ(server_->stop(SIGTERM), 0);
    std::string log = server_->log();
    EXPECT_NE(log.find("POST /pelion/db/morvalenet/insert.php 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /nothing 404"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-id-42"), std::string::npos) << log;
    EXPECT_EQ(log.find("SecretName"), std::string::npos) << log;
}

TEST_P(LifecycleTest, ABurstPastTheRateLimitIsRefusedWith429) {
    start({"--rate", "5"});
    int served = 0, refused = 0;
    auto begin = Clock::now();
    for (int i = 0; i < 30; ++i) {
        int status = get(server_->port(), "/probe").status;
        served += status == 200;
        refused += status == 429;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // No answer at all would have status 0 and count as neither, so this also shows that refused
    // requests are still answered.
    EXPECT_EQ(served + refused, 30);
    EXPECT_GE(served, 5) << "a full bucket lets a burst of 5 through";
    // 5 from the full bucket, 5 more per second of the run, and 1 for rounding: a run of 0.5
    // seconds allows at most 5 + 2 + 1 = 8.
    EXPECT_LE(served, 5 + static_cast<int>(seconds * 5) + 1);
    EXPECT_GT(refused, 0);
}

TEST_P(LifecycleTest, ParallelWritesFromManyClientsAreAllStored) {
    // The clients send 320 requests from one address as fast as they can, and a single 429 would
    // fail the test.
    start({"--rate", "0"});
    constexpr int kClients = 8, kPlayersEach = 20;
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            for (int p = 0; p < kPlayersEach; ++p) {
                std::string id = "c" + std::to_string(c) + "-" + std::to_string(p);
                int port = server_->port();
                Reply reg =
                    post(port, kRegister, {{"id", id}, {"name", id}, {"fDate", "2026/12/25"}});
                Reply coins =
                    post(port, kCoins,
                         {{"id", id}, {"coin", std::to_string(p)}, {"wn", "1"}, {"ls", "0"}});
                // Adds 1 only if both writes of a player were answered with "ok".
                answered += reg.body == "ok" && coins.body == "ok";
            }
        });
    }
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(answered, kClients * kPlayersEach);
    EXPECT_EQ(rows("users"), kClients * kPlayersEach);
    // Each client stores the coins 0 to 19, which sum to 190, so 8 clients make 1520. A coin write
    // that was answered but lost would change the sum.
    EXPECT_EQ(
        column("SELECT sum(coins) FROM users"),
        std::vector<std::string>{std::to_string(kClients * (kPlayersEach - 1) * kPlayersEach / 2)});
}

// Writes that were answered survive the server being killed right after the answers, at a
// handful of points; each restart finds everything answered before.
TEST_P(LifecycleTest, AnsweredWritesSurviveAKillRightAfterTheAnswer) {
    const std::vector<int> writesBeforeKill = {1, 2, 5, 9};
    int round = 0;
    for (int writes : writesBeforeKill) {
        for (int w = 0; w < writes; ++w) {
            std::string id = "r" + std::to_string(round) + "-" + std::to_string(w);
            registerPlayer(id, "P");
            // 1000 and more differs from the 300 coins a new player has, so a lost coin write
            // cannot go unnoticed even if the registration survived.
            Reply r = send(kCoins, {{"id", id},
                                    {"coin", std::to_string(1000 + w)},
                                    {"wn", std::to_string(w)},
                                    {"ls", "1"}});
            ASSERT_EQ(r.body, "ok");
        }
        server_->killHard();
        // Opens the same database again, and it empties the log file, since the path is the same.
        start();
        // Checks the earlier rounds too, so players have to survive several kills: those of round
        // 0 are read after all four.
        for (int earlier = 0; earlier <= round; ++earlier) {
            for (int w = 0; w < writesBeforeKill[earlier]; ++w) {
                std::string id = "r" + std::to_string(earlier) + "-" + std::to_string(w);
                std::vector<std::string> f = profile(id);
                // Asserted, because f[2] and f[8] below need a complete profile. For "r2-4" they
                // are "1004" and "4".
                ASSERT_EQ(f.size(), 11u) << id << " lost";
                EXPECT_EQ(f[2], std::to_string(1000 + w)) << id;
                EXPECT_EQ(f[8], std::to_string(w)) << id;
            }
        }
        ++round;
    }
}

}  // namespace
}  // namespace backendtest
