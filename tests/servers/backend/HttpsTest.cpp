/*
 * Checks the backend's TLS side against its plain HTTP side. HttpsTest starts one server of each
 * kind with separate databases; sending both the same requests in the same order should keep their
 * answers equal. securePost() is the counterpart of post() and accepts no server but one with the
 * test certificate. The start-up tests need no running server: they run the binary to its end and
 * judge its exit code and error text.
 */
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "BackendFixture.hpp"

// data/loopback-cert.pem is a self-signed certificate for the IP address 127.0.0.1, valid
// from 2000 to 2100 and its own CA, made for these tests only; data/loopback-key.pem is its
// key. data/other-key.pem is a key of no certificate, data/locked-key.pem the loopback key
// under the passphrase "secret".

namespace backendtest {
namespace {

using Clock = std::chrono::steady_clock;

// kCert and kKey are built from this string, so it must stay above them: within a file, such
// globals are initialised in the order of their definition.
const std::string kData = DICERACE_BACKEND_TEST_DATA;
const std::string kCert = kData + "/loopback-cert.pem";
const std::string kKey = kData + "/loopback-key.pem";

std::vector<std::string> tlsArguments() {
    return {"--tls-cert", kCert, "--tls-key", kKey};
}

// Trusts only the test CA, and checks the server's certificate.
void trustTestCa(httplib::SSLClient& c) {
    // The certificate is its own CA, so the same file serves the server as certificate and the
    // client as trust list.
    c.set_ca_cert_path(kCert.c_str());
    c.enable_server_certificate_verification(true);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(10, 0);
}

Reply securePost(int port, const std::string& path, const Fields& fields) {
    httplib::SSLClient c("127.0.0.1", port);
    trustTestCa(c);
    httplib::Result result =
        c.Post(path.c_str(), formBody(fields), "application/x-www-form-urlencoded");
    // A failed handshake or a rejected certificate ends here too and gives status 0, like a
    // refused connection.
    if (!result) return {};
    return {result->status, result->body};
}

// One backend serving plain http and one serving https, each on a fresh SQLite file.
class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plain_ = std::make_unique<BackendProcess>(plainFolder_.database(),
                                                  plainFolder_.path() + "/server.log");
        secure_ = std::make_unique<BackendProcess>(
            secureFolder_.database(), secureFolder_.path() + "/server.log", tlsArguments());
        // Port 0 means that the server never reported listening; its log then says more than the
        // failed requests would.
        ASSERT_GT(plain_->port(), 0) << plain_->log();
        ASSERT_GT(secure_->port(), 0) << secure_->log();
    }

    // Declared before the processes, since members are destroyed in reverse order: the servers end
    // before their folders are removed.
    TempFolder plainFolder_;
    TempFolder secureFolder_;
    std::unique_ptr<BackendProcess> plain_;
    std::unique_ptr<BackendProcess> secure_;
};

TEST_F(HttpsTest, TheStartUpLineSaysWhichSchemeIsServed) {
    EXPECT_NE(secure_->log().find("listening on 127.0.0.1:" + std::to_string(secure_->port()) +
                                  " (https)"),
              std::string::npos)
        << secure_->log();
    EXPECT_NE(plain_->log().find(" (http)"), std::string::npos) << plain_->log();
}

TEST_F(HttpsTest, HttpsAnswersWhatHttpAnswers) {
    struct Step {
        std::string path;
        Fields fields;
    };
    // The order matters: the first step registers "p1", which the coin, rename and profile steps
    // need. The last two check that errors, too, are the same over both schemes.
    const std::vector<Step> steps = {
        {kRegister, {{"id", "p1"}, {"name", "Ana"}, {"fDate", "2026/12/25"}}},
        {kCoins, {{"id", "p1"}, {"coin", "450"}, {"wn", "3"}, {"ls", "1"}}},
        {kRename, {{"id", "p1"}, {"name", "Ana Maria"}}},
        {kProfile, {{"id", "p1"}}},
        {kProfile, {{"id", "nobody"}}},
        {kCoins, {{"id", "p1"}, {"coin", "many"}}},  // refused: 400
        {"/no/such/page.php", {{"id", "p1"}}},       // 404
    };
    for (const Step& step : steps) {
        Reply overHttp = post(plain_->port(), step.path, step.fields);
        Reply overHttps = securePost(secure_->port(), step.path, step.fields);
        // Without this, two servers that both gave no answer would pass as equal, with status 0
        // and an empty body.
        EXPECT_NE(overHttp.status, 0) << step.path;
        EXPECT_EQ(overHttps.status, overHttp.status) << step.path;
        EXPECT_EQ(overHttps.body, overHttp.body) << step.path;
    }
    // Field 2 holds the coins, set to 450 by the second step and untouched by the refused one.
    // at() throws on a short answer instead of reading past its end.
    EXPECT_EQ(profileFields(securePost(secure_->port(), kProfile, {{"id", "p1"}}).body).at(2),
              "450");
}

TEST_F(HttpsTest, PlainHttpToTheHttpsPortGetsNoAnswerAndDoesNotHurtIt) {
    // Sends plain HTTP to a port that expects a TLS handshake, so the registration cannot be read
    // as a request.
    Reply r = post(secure_->port(), kRegister, {{"id", "p"}, {"name", "N"}, {"fDate", "x"}});
    EXPECT_EQ(r.status, 0) << r.body;
    EXPECT_EQ(r.body, "");
    Reply after = securePost(secure_->port(), kProfile, {{"id", "p"}});
    EXPECT_EQ(after.status, 200);
    // The plain server has its own database and was never told about "p", so its answer is the one
    // for an unknown player.
    Reply unknown = post(plain_->port(), kProfile, {{"id", "p"}});
    EXPECT_EQ(after.body, unknown.body) << "the plain request must not have registered anyone";
}

TEST_F(HttpsTest, AKeptAliveHttpsConnectionServesManyRequestsAndDoesNotHoldAStopUp) {
    // One client for all requests, since keep-alive can only reuse a connection within the same
    // client object.
    httplib::SSLClient c("127.0.0.1", secure_->port());
    trustTestCa(c);
    c.set_keep_alive(true);
    for (int i = 0; i < 20; ++i) {
        httplib::Result r = c.Get("/probe");
        // Asserted, because r-> below may not be used on a failed result.
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->body, "dicerace-backend\n");
    }
    auto begin = Clock::now();
    // The client still exists here with its connection open. stop() would wait 10 seconds, so the
    // limit of 3 below is what catches a server that waits for idle clients.
    EXPECT_EQ(secure_->stop(SIGTERM), 0) << secure_->log();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - begin).count(), 3.0);
}

TEST(HttpsStartUpTest, UnusableCertificatesAndKeysStopTheStartWithAMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // 2 is expected for options that do not fit together, 1 for files that cannot be used.
        int exitCode;
        std::string message;
    };
    const std::string missing = kData + "/no-such-key.pem";
    // The message is searched for as a part of the error output. "key values mismatch" and "no
    // start line" are OpenSSL's own wording, so another TLS library would need other texts here.
    const Case cases[] = {
        {"a certificate without a key", {"--tls-cert", kCert}, 2, "--tls-cert requires --tls-key"},
        {"a key without a certificate", {"--tls-key", kKey}, 2, "--tls-key requires --tls-cert"},
        {"a key file that is not there",
         {"--tls-cert", kCert, "--tls-key", missing},
         1,
         "dicerace-backend: cannot read " + missing + ": No such file or directory"},
        {"a key of another certificate",
         {"--tls-cert", kCert, "--tls-key", kData + "/other-key.pem"},
         1,
         "key values mismatch"},
        {"a key under a passphrase",
         {"--tls-cert", kCert, "--tls-key", kData + "/locked-key.pem"},
         1,
         "dicerace-backend: cannot use the key " + kData + "/locked-key.pem"},
        {"a key given as the certificate",
         {"--tls-cert", kKey, "--tls-key", kKey},
         1,
         "dicerace-backend: cannot use the certificate " + kKey + ": no start line"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Port and database are in order, which leaves the TLS options as the cause of the
        // failure.
        std::vector<std::string> args = {"--port", "0", "--database", folder.database()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CommandResult r = runBackend(args, folder.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        // The start must stop before a port is announced. A server that came up after all would be
        // killed by runBackend() after 10 seconds and report -2.
        EXPECT_EQ(r.err.find("listening"), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST(HttpsStartUpTest, HelpListsTheCertificateOptions) {
    TempFolder folder;
    CommandResult help = runBackend({"--help"}, folder.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--tls-cert"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--tls-key"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace backendtest
