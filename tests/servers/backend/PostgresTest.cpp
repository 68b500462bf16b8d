#include <libpq-fe.h>

#include <chrono>
#include <thread>

#include "BackendFixture.hpp"
#include "PostgresServer.hpp"

namespace backendtest {
namespace {

// A session of the test's own that stays open across statements (to hold a lock).
class Session {
public:
    explicit Session(const std::string& address) {
        const char* keywords[] = {"dbname", nullptr};
        const char* values[] = {address.c_str(), nullptr};
        conn_ = PQconnectdbParams(keywords, values, 1);
        EXPECT_EQ(PQstatus(conn_), CONNECTION_OK) << PQerrorMessage(conn_);
    }
    ~Session() { PQfinish(conn_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run(const char* sql) {
        PGresult* r = PQexec(conn_, sql);
        ExecStatusType status = PQresultStatus(r);
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }

private:
    PGconn* conn_ = nullptr;
};

// What only a database server brings: a server that goes away and comes back, sessions
// ended from outside, addresses that carry passwords.
class PostgresTest : public BackendTest {
protected:
    StoreKind kind() const override { return StoreKind::Postgres; }

    PostgresServer& postgres() {
        std::string whyNot;
        return *PostgresServer::shared(whyNot);  // SetUp has skipped when there is none
    }

    void writeCoins(const std::string& id, int coins) {
        registerPlayer(id, "P");
        Reply r =
            send(kCoins, {{"id", id}, {"coin", std::to_string(coins)}, {"wn", "1"}, {"ls", "2"}});
        ASSERT_EQ(r.body, "ok") << r.status;
    }

    // The backend's own sessions on this test's database.
    int backendSessions() {
        std::vector<std::string> n = column(
            "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'dicerace-backend' "
            "AND datname = current_database()");
        return n.empty() ? -1 : std::stoi(n[0]);
    }
};

// The test server's own default is synchronous_commit off: only the backend's setting keeps
// the answered writes through the crash.
TEST_F(PostgresTest, AServerCrashLosesNoAnsweredWriteAndTheBackendConnectsAgain) {
    for (int i = 0; i < 5; ++i)
        ASSERT_NO_FATAL_FAILURE(writeCoins("before-" + std::to_string(i), 100 + i));
    postgres().crash();

    Reply during = send(kCoins, {{"id", "before-0"}, {"coin", "1"}, {"wn", "0"}, {"ls", "0"}});
    EXPECT_EQ(during.status, 500);
    EXPECT_EQ(during.body, "storage error");
    EXPECT_EQ(send(kProfile, {{"id", "before-0"}}).status, 500) << "reads fail alike";
    EXPECT_EQ(get(server_->port(), "/probe").status, 200) << "the backend goes on";

    std::string whyNot;
    ASSERT_TRUE(postgres().start(whyNot)) << whyNot;
    ASSERT_NO_FATAL_FAILURE(writeCoins("after", 7));
    for (int i = 0; i < 5; ++i) {
        std::vector<std::string> f = profile("before-" + std::to_string(i));
        ASSERT_EQ(f.size(), 11u) << i << " lost";
        EXPECT_EQ(f[2], std::to_string(100 + i)) << "the refused update changed nothing";
    }
    EXPECT_EQ(profile("after")[2], "7");
    EXPECT_NE(server_->log().find("database connection lost"), std::string::npos) << server_->log();
}

TEST_F(PostgresTest, ASessionEndedByTheServerCostsNoRequest) {
    ASSERT_NO_FATAL_FAILURE(writeCoins("p", 10));
    ASSERT_EQ(backendSessions(), 1);
    column(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = "
        "'dicerace-backend' AND datname = current_database()");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backendSessions() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(backendSessions(), 0);

    Reply r = send(kCoins, {{"id", "p"}, {"coin", "20"}, {"wn", "0"}, {"ls", "0"}});
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, "ok");
    EXPECT_EQ(profile("p")[2], "20");
    EXPECT_EQ(backendSessions(), 1);
}

TEST_F(PostgresTest, ARowLockedByAnotherSessionHoldsUpOnlyTheRequestsThatNeedIt) {
    registerPlayer("a", "Ana");
    registerPlayer("b", "Bo");
    Session other(db_->address());
    other.run("BEGIN");
    other.run("SELECT 1 FROM users WHERE id = 'a'::bytea FOR UPDATE");
    Reply held;
    std::thread waiting([&] {
        held = send(kCoins, {{"id", "a"}, {"coin", "11"}, {"wn", "0"}, {"ls", "0"}});
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const char* waitingForTheLock =
        "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'dicerace-backend' AND "
        "datname = current_database() AND wait_event_type = 'Lock'";
    while (column(waitingForTheLock) != std::vector<std::string>{"1"} &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(column(waitingForTheLock), std::vector<std::string>{"1"});

    // Answered while the other request still waits: it has a connection of its own.
    Reply free = send(kCoins, {{"id", "b"}, {"coin", "22"}, {"wn", "0"}, {"ls", "0"}});
    EXPECT_EQ(free.body, "ok") << free.status;
    other.run("COMMIT");
    waiting.join();
    EXPECT_EQ(held.body, "ok") << held.status;
    EXPECT_EQ(profile("a")[2], "11");
    EXPECT_EQ(profile("b")[2], "22");
}

TEST_F(PostgresTest, TheLogNamesTheDatabaseButNeverItsPassword) {
    // The test server trusts every local connection, so any password is accepted unread.
    std::string plain = db_->address();
    std::string withUserInfo =
        "postgresql://dicerace:hunter2@/" + plain.substr(plain.find("///") + 3);
    for (const std::string& address : {withUserInfo, plain + "&password=hunter2"}) {
        server_ = std::make_unique<BackendProcess>(address, folder_.path() + "/server.log");
        ASSERT_GT(server_->port(), 0) << server_->log();
        ASSERT_NO_FATAL_FAILURE(registerPlayer("p", "Ana"));
        std::string log = server_->log();
        EXPECT_NE(log.find("dicerace-backend: database postgresql://"), std::string::npos) << log;
        EXPECT_NE(log.find("***"), std::string::npos) << log;
        EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    }
}

TEST_F(PostgresTest, OperatorCommandsWorkOnTheServer) {
    registerPlayer("p", "Ana");
    ASSERT_EQ(command({"gift", "p", "75"}).exitCode, 0);
    ASSERT_EQ(command({"news", "add", "--text", "on the server"}).exitCode, 0);
    EXPECT_EQ(profile("p")[3], "75");
    EXPECT_EQ(send(kNews, {}).body, "n1xxxon the serverxxx60");
    EXPECT_EQ(column("SELECT coins_to_add FROM users"), std::vector<std::string>{"0"});
}

TEST_F(PostgresTest, AMissingDatabaseIsAClearErrorAtStartUp) {
    std::string plain = db_->address();
    std::string missing = "postgresql:///no_such_database" + plain.substr(plain.find('?'));
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--port", "0"}, std::vector<std::string>{"reports"}}) {
        args.insert(args.end(), {"--database", missing});
        CommandResult r = runBackend(args, folder_.path());
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("dicerace-backend: cannot connect to PostgreSQL: "), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("no_such_database"), std::string::npos) << r.err;
    }
}

// No server is needed to find that none answers.
TEST(PostgresAddressTest, AnUnreachableServerIsAClearErrorWithoutThePassword) {
    TempFolder folder;
    for (const std::string& address :
         {std::string("postgresql://someone:hunter2@127.0.0.1:1/dicerace"),
          "postgres:///dicerace?host=" + folder.path() + "&password=hunter2"}) {
        for (std::vector<std::string> args : {std::vector<std::string>{"--port", "0"},
                                              std::vector<std::string>{"gift", "p", "5"}}) {
            args.insert(args.end(), {"--database", address});
            CommandResult r = runBackend(args, folder.path());
            EXPECT_EQ(r.exitCode, 1) << address;
            EXPECT_NE(r.err.find("dicerace-backend: cannot connect to PostgreSQL: "),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(r.err.find("hunter2"), std::string::npos) << r.err;
        }
    }
}

}  // namespace
}  // namespace backendtest
