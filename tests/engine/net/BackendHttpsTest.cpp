/*
 * Starts a backend process that serves https and sends it form posts through the curl client. One
 * test gives the client the server's certificate as its CA file, registers a player and reads the
 * profile back; the other leaves the CA file out and expects the connection to be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "BackendProcess.hpp"
#include "Pump.hpp"
#include "engine/net/curl/CurlHttp.hpp"

using namespace engine;
using namespace nettest;

// The game's own client against the real backend serving https with data/loopback-cert.pem
// (see HttpsTest.cpp), as a player would run it with net.ca_file naming that certificate.
namespace {
const std::string kData = DICERACE_NET_TEST_DATA;
const std::string kCert = kData + "/loopback-cert.pem";
const std::string kRegister = "/pelion/db/morvalenet/insert.php";
const std::string kProfile = "/pelion/db/morvalenet/getuser.php";

struct BackendHttpsTest : ::testing::Test {
    // Must stay above the backend, which takes its paths from it. Members are destroyed in reverse
    // order, so the backend goes before its folder does.
    backendtest::TempFolder folder;
    backendtest::BackendProcess backend{
        folder.database(),
        folder.path() + "/server.log",
        {"--tls-cert", kCert, "--tls-key", kData + "/loopback-key.pem"}};

    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(backend.port()) + path;
    }

    // Makes a new client for each request, so the CA file of one call has no effect on another.
    // The client has to outlive finish(), which drives the request to its end.
    HttpResult post(const std::string& caFile, const std::string& path, const FormFields& form) {
        HttpOptions options;
        options.caFile = caFile;
        auto http = makeCurlHttp(options);
        HttpRequest request = http->post(url(path), form);
        return finish(*http, request);
    }
};
}  // namespace

TEST_F(BackendHttpsTest, TheCurlClientTrustingTheCaFileRegistersAndReadsAProfile) {
    ASSERT_GT(backend.port(), 0) << backend.log();
    const HttpResult registered =
        post(kCert, kRegister, {{"id", "p1"}, {"name", "Ana"}, {"fDate", "2026/12/25"}});
    EXPECT_TRUE(registered.ok) << registered.error;
    EXPECT_EQ(registered.body, "ok");
    const HttpResult profile = post(kCert, kProfile, {{"id", "p1"}});
    EXPECT_TRUE(profile.ok) << profile.error;
    // Compares the first eight characters, the id and the name just registered, and leaves the
    // rest of the profile open.
    EXPECT_EQ(profile.body.substr(0, 8), "up1$Ana$") << profile.body;
}

TEST_F(BackendHttpsTest, WithoutTheCaFileTheCurlClientRefusesTheBackend) {
    ASSERT_GT(backend.port(), 0) << backend.log();
    const HttpResult result = post("", kProfile, {{"id", "p1"}});
    EXPECT_FALSE(result.ok);
    // The reason matters: a backend that could not be reached would also give a result that is not
    // ok.
    EXPECT_NE(result.error.find("certificate problem"), std::string::npos) << result.error;
}
