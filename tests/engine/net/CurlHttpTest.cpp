/*
 * Runs the curl client against a real web server in the same process and checks the bodies, error
 * texts and time limits, and which requests keep the client busy. get and post return a handle at
 * once; the test then has to drive the client, where wait lets transfers run and poll hands
 * finished answers to their handles. finish wraps that loop with a ten-second limit. Tests declare
 * the server before the client, so the client's kept connections close before the server stops and
 * waits for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LoopbackServer.hpp"
#include "Pump.hpp"
#include "engine/net/curl/CurlHttp.hpp"

using namespace engine;
using namespace nettest;

namespace {
// The form as the server reads it: split at '&' and '=' in the order sent, each part decoded
// by the server library's own decoder.
FormFields decoded(const std::string& body) {
    FormFields fields;
    // Without this an empty body would yield one field with an empty name and value, and the empty
    // form would not compare equal.
    if (body.empty()) return fields;
    std::size_t begin = 0;
    for (;;) {
        // npos is the largest size_t, so min turns "no further '&'" into the end of the body. In
        // "x=&x=again" the first pair ends at 2, the second runs from 3 to 10.
        const std::size_t end = std::min(body.find('&', begin), body.size());
        const std::string pair = body.substr(begin, end - begin);
        const std::size_t equals = pair.find('=');
        // `true` has the decoder read '+' as a space. A pair without '=' becomes a name with an
        // empty value, since substr(0, npos) takes all of it.
        fields.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
                            equals == std::string::npos
                                ? std::string()
                                : httplib::detail::decode_url(pair.substr(equals + 1), true));
        // Tested after the pair is stored, so the last pair, which no '&' follows, is kept.
        if (end == body.size()) return fields;
        begin = end + 1;
    }
}

struct FormCase {
    const char* name;
    FormFields fields;
};
}  // namespace

TEST(CurlHttpTest, FormFieldsArriveInOrderAndIntact) {
    const std::vector<FormCase> cases = {
        {"backend fields", {{"id", "5213"}, {"lstdate", "2024/01/31"}}},
        {"characters of the form syntax",
         {{"a&b", "c=d"}, {"sum", "1+1=2"}, {"spaced", " two words "}, {"pct", "100%"}}},
        {"Persian text", {{"name", "علی رضا"}, {"err", "بازی گیر کرد & ماند"}}},
        {"an empty value and repeated names", {{"x", ""}, {"x", "again"}, {"z", "last"}}},
        {"an empty form", {}},
    };
    LoopbackServer server;
    auto http = makeCurlHttp({});
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = http->post(server.url("/form"), c.fields);
        const HttpResult& result = finish(*http, request);
        // Ends the whole test, since after a failed post lastForm would still hold the form of the
        // case before.
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.body, "received");
        const ReceivedForm form = server.lastForm();
        EXPECT_EQ(form.method, "POST");
        EXPECT_EQ(form.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(decoded(form.body), c.fields);
    }
}

namespace {
struct OutcomeCase {
    const char* name;
    std::string path;
    bool ok;
    std::string body;   // when ok
    std::string error;  // a part of the error text otherwise
};
}  // namespace

TEST(CurlHttpTest, AnswersAndErrorsOfPageFetches) {
    const std::vector<OutcomeCase> cases = {
        {"a page", "/page", true, "the page", ""},
        {"an empty answer", "/empty", true, "", ""},
        {"a redirect is followed", "/moved", true, "the page", ""},
        {"a server error", "/fail", false, "", "HTTP 500"},
        {"a missing page", "/missing", false, "", "HTTP 404"},
    };
    LoopbackServer server;
    // One client serves all the cases, so a failed fetch must leave it fit for the next one.
    auto http = makeCurlHttp({});
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = http->get(server.url(c.path));
        const HttpResult& result = finish(*http, request);
        EXPECT_EQ(result.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(result.body, c.body);
            EXPECT_EQ(result.error, "");
        } else {
            // Compared whole: for "/fail" the text is just "HTTP 500", without the "broken" that
            // the server sent as its body.
            EXPECT_EQ(result.error, c.error);
            EXPECT_EQ(result.body, "");  // an error page is no answer
        }
    }
}

TEST(CurlHttpTest, ARefusedConnectionFailsWithCurlsText) {
    RefusingPort port;
    auto http = makeCurlHttp({});
    HttpRequest request = http->get(port.url());
    const HttpResult& result = finish(*http, request);
    // finish also returns when its ten seconds run out, so done() tells a reported failure from a
    // request that never ended.
    ASSERT_TRUE(request.done());
    EXPECT_FALSE(result.ok);
    // Leaves out the first letter, so "Connection" and "connect" both match.
    EXPECT_NE(result.error.find("onnect"), std::string::npos) << result.error;
}

TEST(CurlHttpTest, AnAnswerSlowerThanTheTimeLimitFailsAsTimedOut) {
    LoopbackServer server;
    HttpOptions options;
    options.timeoutSeconds = 0.2;
    auto http = makeCurlHttp(options);
    const auto begin = std::chrono::steady_clock::now();
    HttpRequest request = http->get(server.url("/held"));
    const HttpResult& result = finish(*http, request);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ASSERT_TRUE(request.done());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
    // Far enough above the 0.2 s limit for a slow machine, yet below the 10 s after which "/held"
    // answers unasked.
    EXPECT_LT(took, 5.0);  // it gave up, rather than waiting for the server
}

TEST(CurlHttpTest, RequestsInFlightFinishIndependently) {
    LoopbackServer server;
    auto http = makeCurlHttp({});
    // Started first, so a client that ran its transfers one after the other could not finish the
    // page before the release.
    HttpRequest held = http->get(server.url("/held"));
    HttpRequest page = http->get(server.url("/page"));
    EXPECT_EQ(finish(*http, page).body, "the page");
    EXPECT_FALSE(held.done());
    EXPECT_TRUE(http->busy());
    server.release();
    EXPECT_EQ(finish(*http, held).body, "late");
    EXPECT_FALSE(http->busy());
}

TEST(CurlHttpTest, ARequestNobodyKeepsIsDroppedAndNoLongerKeepsTheClientBusy) {
    LoopbackServer server;
    auto http = makeCurlHttp({});
    {
        HttpRequest held = http->get(server.url("/held"));
        // One round of wait and poll, so that the request is given up while its transfer is under
        // way rather than before it began.
        http->wait(0.05);
        http->poll();
        EXPECT_TRUE(http->busy());
    }
    EXPECT_FALSE(http->busy());
    http->poll();  // the transfer goes; the client is fit for the next request
    HttpRequest page = http->get(server.url("/page"));
    EXPECT_EQ(finish(*http, page).body, "the page");
}

TEST(CurlHttpTest, AnswersReachTheirRequestsOnlyInPoll) {
    LoopbackServer server;
    auto http = makeCurlHttp({});
    HttpRequest page = http->get(server.url("/page"));
    // At most 20 waits of 0.05 s, about one second, with no poll among them.
    for (int i = 0; i < 20 && http->busy(); ++i) http->wait(0.05);  // the transfer runs...
    EXPECT_FALSE(page.done());                                      // ...but is not handed over
    http->poll();
    EXPECT_TRUE(page.done());
    EXPECT_EQ(page.result().body, "the page");
}

TEST(CurlHttpTest, ADetachedRequestGoesOnToTheServer) {
    LoopbackServer server;
    auto http = makeCurlHttp({});
    {
        // Fields and handle are both gone before the loop below drives the transfer, so it must
        // depend on neither.
        const FormFields fields = {{"id", "9"}, {"coin", "120"}};
        HttpRequest update = http->post(server.url("/form"), fields);
        update.detach();
        EXPECT_TRUE(update.done());  // the handle is empty now
    }
    // finish needs a handle to watch, and this one was given up; busy() is what still shows the
    // transfer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (http->busy() && std::chrono::steady_clock::now() < deadline) {
        http->wait(0.05);
        http->poll();
    }
    EXPECT_FALSE(http->busy());
    EXPECT_EQ(server.lastForm().body, "id=9&coin=120");
}
