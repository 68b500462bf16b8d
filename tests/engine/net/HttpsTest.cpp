/*
 * Fetches over https from a loopback server and checks that the client accepts its certificate
 * only when the CA file vouches for it and the host matches. The fixture owns the server, while
 * fetch builds a new client for each call, so no connection or CA setting carries over from one
 * case to the next.
 */
#include <gtest/gtest.h>

#include "LoopbackServer.hpp"
#include "Pump.hpp"
#include "engine/net/curl/CurlHttp.hpp"

using namespace engine;
using namespace nettest;

// data/loopback-cert.pem is a self-signed certificate for the IP address 127.0.0.1, valid
// from 2000 to 2100, made for these tests only (with `openssl ca -selfsign`); it is its own
// CA. data/loopback-key.pem is its key.
namespace {
// Must stay above kCert, which is built from it when the file's globals are initialised in order.
const std::string kData = DICERACE_NET_TEST_DATA;
const std::string kCert = kData + "/loopback-cert.pem";

struct HttpsTest : ::testing::Test {
    LoopbackServer server{
        std::make_unique<httplib::SSLServer>(kCert.c_str(), (kData + "/loopback-key.pem").c_str()),
        "https"};

    // Returns a copy: finish gives a reference obtained from the request, which ends with this
    // call.
    HttpResult fetch(const std::string& caFile, const std::string& url) {
        HttpOptions options;
        options.caFile = caFile;
        auto http = makeCurlHttp(options);
        HttpRequest request = http->get(url);
        return finish(*http, request);
    }
};
}  // namespace

TEST_F(HttpsTest, AServerWhoseCertificateTheCaFileVouchesForIsTrusted) {
    const HttpResult result = fetch(kCert, server.url("/page"));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "the page");
}

TEST_F(HttpsTest, CertificatesAreChecked) {
    struct Case {
        const char* name;
        std::string caFile;
        std::string url;
        std::string error;  // a part of curl's text
    };
    // The same server under another name: with kCert the signature holds, so the host name is what
    // fails.
    const std::string localhost = "https://localhost:" + std::to_string(server.port());
    const Case cases[] = {
        {"a certificate no system CA signed", "", server.url("/page"), "certificate problem"},
        {"a trusted certificate for another host name", kCert, localhost + "/page", "subject name"},
        {"a CA file that does not exist", kData + "/no-such-file.pem", server.url("/page"),
         "certificate file"},
    };
    for (const Case& c : cases) {
        const HttpResult result = fetch(c.caFile, c.url);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        EXPECT_EQ(result.body, "") << c.name;
    }
}
