/*
 * Runs the Beast WebSocket client against servers on the loopback address, through the engine's
 * own frames. A socket is opened from the engine's factory, listen() hooks its handlers to a
 * Heard, and the tests run frames until the awaited news has come. Openings and errors are handed
 * over to the main thread and run in the network phase, before the updates of that frame; messages
 * arrive on a receiving thread of their own. Further tests cover time limits, closing, destroying
 * a socket in the middle of its work, and the certificate checks of wss.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.hpp"
#include "SocketLog.hpp"
#include "WsTestServer.hpp"
#include "engine/net/beast/BeastWebSockets.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;
using namespace nettest;

namespace {
using WallClock = std::chrono::steady_clock;

// Wall time from a clock that does not jump, for limits on real waiting; it is independent of the
// time the engine's frames are given.
double secondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

struct BeastWebSocketTest : EngineFixture {
    Heard heard;
    std::unique_ptr<WebSocket> ws;

    BeastWebSocketTest() {
        // The factory has to be in place before open(), since the socket comes from it. The notes
        // object and the handlers write to the same log, which lets the tests tell whether news
        // came before the updates of its frame.
        engine.setWebSockets(makeBeastWebSockets({}));
        scene->create("notes").addComponent<FrameNotes>(log);
        frames(1);
        ws = engine.webSockets().open();
        listen(*ws, engine, heard, log);
    }
    ~BeastWebSocketTest() override { ws.reset(); }  // before the servers the tests make

    // Waits for either outcome, so a failed connection ends the wait and shows its error text. The
    // ASSERT leaves this helper and not the test, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void openTo(const std::string& url) {
        ws->connect(url);
        framesUntil([&] { return heard.opens > 0 || !heard.errors.empty(); });
        ASSERT_EQ(heard.opens, 1) << (heard.errors.empty() ? "" : heard.errors.front());
    }
    // Frames for `seconds` of wall time, waiting for the network between them.
    void framesFor(double seconds) {
        const auto start = WallClock::now();
        framesUntil([&] { return secondsSince(start) >= seconds; });
    }
};
}  // namespace

TEST_F(BeastWebSocketTest, TheOpeningReachesTheMainThreadInTheNetworkPhase) {
    WsTestServer server;
    ws->connect(server.url("/room?game=9"));
    // connect() returns before the connection stands: the socket is not alive yet, while the
    // factory already counts as live.
    EXPECT_FALSE(ws->isAlive());
    EXPECT_TRUE(engine.webSockets().live());
    ASSERT_NO_FATAL_FAILURE(openTo(""));  // already connecting: the second address is ignored
    EXPECT_TRUE(heard.aliveInOpen);
    EXPECT_TRUE(ws->isAlive());
    // A set with one element: the opening ran on this thread and on no other.
    EXPECT_EQ(heard.mainThreadWorkOn, std::set{std::this_thread::get_id()});
    EXPECT_TRUE(beforeTheUpdatesOfItsFrame(log, "open"));
    // The server's own thread notes the handshake a moment after the client has it.
    const auto noted = WallClock::now();
    while (server.handshakes() < 1 && secondsSince(noted) < 5) std::this_thread::yield();
    EXPECT_EQ(server.lastTarget(), "/room?game=9");
    EXPECT_EQ(server.handshakes(), 1);
    EXPECT_TRUE(heard.errors.empty());
}

TEST_F(BeastWebSocketTest, ManyTextsComeBackInOrderOnTheReceivingThread) {
    WsTestServer server;
    ASSERT_NO_FATAL_FAILURE(openTo(server.url()));
    std::vector<std::string> sent;
    for (int i = 0; i < 2000; ++i) {
        sent.push_back("dth#" + std::to_string(i % 4) + "#" + std::to_string(i));
        ws->send(sent.back());
        // Runs a frame at 0, 100, 200 and so on, 20 in all, so sending is mixed with the network
        // phase as well as done in bursts.
        if (i % 100 == 0) frames(1);  // some go between frames, most in bursts
    }
    ws->send(std::string(100000, 'x'));  // one long text among short ones
    sent.push_back(std::string(100000, 'x'));
    // The 2000 short texts and the long one have to come back, 2001 in all; the comparisons below
    // then check their order on both ways.
    framesUntil([&] { return heard.messageCount() >= sent.size(); });
    EXPECT_EQ(server.received(), sent);
    EXPECT_EQ(heard.messages(), sent);
    const std::set<std::thread::id> threads = heard.messageThreads();
    ASSERT_EQ(threads.size(), 1u);
    // Unlike openings and errors, messages are not brought to the main thread, so a handler for
    // them must not touch what the main thread uses without a lock.
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    EXPECT_TRUE(heard.errors.empty());
}

TEST_F(BeastWebSocketTest, ClosingEndsAtOnceSaysGoodbyeAndCallsNoHandler) {
    WsTestServer server;
    // Not kept for later: the server receives "left" and nothing else, so texts from before the
    // opening and after the end are both dropped.
    ws->send("before the opening");
    ASSERT_NO_FATAL_FAILURE(openTo(server.url()));
    ws->send("left");
    ws->close();  // what was sent before goes out first
    EXPECT_FALSE(ws->isAlive());
    EXPECT_FALSE(engine.webSockets().live());
    ws->send("after the end");
    ws->close();
    const auto start = WallClock::now();
    ws.reset();  // at once after close(), as a scene that ends does
    EXPECT_LT(secondsSince(start), 1.0);
    // Gives the server time to read the text and the goodbye, and a late echo time to show up if
    // it were still delivered.
    framesFor(0.2);
    EXPECT_EQ(server.received(), std::vector<std::string>{"left"});
    EXPECT_EQ(server.goodbyes(), 1);
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_TRUE(heard.messages().empty());  // the echo came after the end
}

TEST_F(BeastWebSocketTest, ARefusedConnectionFailsOnTheMainThreadInTheNetworkPhase) {
    RefusingPort port;
    ws->connect("ws://127.0.0.1:" + std::to_string(port.port()) + "/");
    // The error has to arrive through a frame; connect() itself reports nothing.
    framesUntil([&] { return !heard.errors.empty(); });
    ASSERT_EQ(heard.errors.size(), 1u);
    EXPECT_NE(heard.errors[0].find("refused"), std::string::npos) << heard.errors[0];
    EXPECT_EQ(heard.mainThreadWorkOn, std::set{std::this_thread::get_id()});
    EXPECT_TRUE(beforeTheUpdatesOfItsFrame(log, "error"));
    EXPECT_FALSE(ws->isAlive());
    EXPECT_FALSE(engine.webSockets().live());
    EXPECT_EQ(heard.opens, 0);
}

TEST_F(BeastWebSocketTest, AServerThatNeverFinishesTheHandshakeFailsAfterTheWaitTime) {
    // A mute server takes the connection and never answers, so the wait time alone can end the
    // attempt.
    WsTestServer server(WsServerOptions::mute());
    for (const char* scheme : {"ws", "wss"}) {  // stuck in the WebSocket or the TLS handshake
        Heard h;
        auto socket = engine.webSockets().open();
        listen(*socket, engine, h, log);
        // Set before connect(), on a socket of this round. With ws the silence meets the WebSocket
        // handshake, with wss the TLS one before it, and both must keep to the same limit.
        socket->setWaitSeconds(0.3);
        const auto start = WallClock::now();
        socket->connect(std::string(scheme) + "://127.0.0.1:" + std::to_string(server.port()));
        framesUntil([&] { return !h.errors.empty(); });
        const double took = secondsSince(start);
        ASSERT_EQ(h.errors.size(), 1u) << scheme;
        EXPECT_NE(h.errors[0].find("no answer from 127.0.0.1:" + std::to_string(server.port()) +
                                   " within 0.3 s"),
                  std::string::npos)
            << h.errors[0];
        // Slightly under 0.3 to leave room for rounding between clocks. The upper bound is loose
        // for slow machines but still below the default wait of 10 s, so an ignored setting would
        // show.
        EXPECT_GE(took, 0.29) << scheme;
        EXPECT_LT(took, 5.0) << scheme;
        EXPECT_EQ(h.opens, 0) << scheme;
        EXPECT_FALSE(socket->isAlive()) << scheme;
    }
}

TEST_F(BeastWebSocketTest, ASocketStuckInItsHandshakeIsDestroyedWithoutWaitingForIt) {
    WsTestServer server(WsServerOptions::mute());
    ws->connect(server.url());  // the wait time is the default 10 s
    framesFor(0.1);
    ws->close();
    const auto start = WallClock::now();
    // Had the destructor waited for the handshake, this would take close to the 10 s; the limit of
    // 1 s tells the two apart.
    ws.reset();
    EXPECT_LT(secondsSince(start), 1.0);
    EXPECT_FALSE(engine.webSockets().live());
    EXPECT_TRUE(heard.errors.empty());
}

TEST_F(BeastWebSocketTest, AServerThatGoesAwayGivesOneErrorAndTheSocketIsNoLongerAlive) {
    struct Case {
        const char* name;
        // A pointer to the server's member function, so both ways of leaving run through the same
        // checks and differ just in the error text.
        void (WsTestServer::*leave)();
        const char* error;
    };
    const Case cases[] = {
        {"the server dies", &WsTestServer::dropAll, "lost the connection to 127.0.0.1"},
        {"the server says goodbye", &WsTestServer::closeAll, "the server closed the connection"},
    };
    for (const Case& c : cases) {
        WsTestServer server;
        Heard h;
        auto socket = engine.webSockets().open();
        listen(*socket, engine, h, log);
        socket->connect(server.url());
        framesUntil([&] { return h.opens > 0; });
        ASSERT_TRUE(socket->isAlive()) << c.name;
        (server.*c.leave)();
        framesUntil([&] { return !h.errors.empty(); });
        ASSERT_EQ(h.errors.size(), 1u) << c.name;
        EXPECT_NE(h.errors[0].find(c.error), std::string::npos) << c.name << ": " << h.errors[0];
        EXPECT_FALSE(socket->isAlive()) << c.name;
        EXPECT_FALSE(engine.webSockets().live()) << c.name;
        socket->send("into the void");  // dropped, never an error
        socket->close();
        // More frames, so that a second error from the late send() or close() would have time to
        // appear.
        framesFor(0.1);
        EXPECT_EQ(h.errors.size(), 1u) << c.name;
    }
}

TEST_F(BeastWebSocketTest, AServerThatFreezesIsGivenUpWhenItAnswersNoPing) {
    WsTestServer server(WsServerOptions::frozen());
    // The opening succeeds, so this checks that the wait time also governs a standing connection
    // and not the handshake alone.
    ws->setWaitSeconds(0.2);
    ASSERT_NO_FATAL_FAILURE(openTo(server.url()));
    const auto start = WallClock::now();
    framesUntil([&] { return !heard.errors.empty(); });
    const double took = secondsSince(start);
    ASSERT_EQ(heard.errors.size(), 1u);
    EXPECT_NE(heard.errors[0].find("lost the connection to 127.0.0.1"), std::string::npos)
        << heard.errors[0];
    EXPECT_GE(took, 0.3);  // silent for half the time, then a ping, unanswered the other half
    EXPECT_LT(took, 5.0);
    EXPECT_FALSE(ws->isAlive());
}

// Errors end the attempt, not the socket: the same object, with the handlers it already has,
// connects to a new address.
TEST_F(BeastWebSocketTest, AfterAnErrorTheSocketCanConnectAgain) {
    {
        RefusingPort port;
        ws->connect("ws://127.0.0.1:" + std::to_string(port.port()));
        framesUntil([&] { return !heard.errors.empty(); });
        ASSERT_EQ(heard.errors.size(), 1u);
    }
    // Needed before openTo(), which stops waiting as soon as an error is in the list; the old one
    // would end it before the opening came.
    heard.errors.clear();
    WsTestServer server;
    ASSERT_NO_FATAL_FAILURE(openTo(server.url()));
    ws->send("again");
    framesUntil([&] { return heard.messageCount() > 0; });
    EXPECT_EQ(heard.messages(), std::vector<std::string>{"again"});
}

TEST_F(BeastWebSocketTest, AnAddressThatIsNoWebSocketAddressFailsInTheNextNetworkPhase) {
    // Another scheme, no host, a port above 65535 and an empty string. Each is reported through
    // the error handler in the next frame, as a failed connection would be, so callers need one
    // path for both.
    for (const std::string url : {"http://127.0.0.1:8050/", "ws://", "ws://127.0.0.1:99999/", ""}) {
        Heard h;
        auto socket = engine.webSockets().open();
        listen(*socket, engine, h, log);
        socket->connect(url);
        EXPECT_TRUE(h.errors.empty()) << url;  // never inside connect()
        frames(1);
        ASSERT_EQ(h.errors.size(), 1u) << url;
        EXPECT_EQ(h.errors[0], "'" + url + "' is not a ws:// or wss:// address");
    }
}

TEST_F(BeastWebSocketTest, NewsOfASocketThatIsGoneIsNeverRun) {
    WsTestServer server;
    bool opened = false;
    ws->onOpen([&] { opened = true; });
    ws->connect(server.url());
    // The opening is handed over but not yet run: the look-ahead wants a frame at once.
    const auto start = WallClock::now();
    // wait() lets the network work without running a frame, which leaves the opening pending. The
    // 10 s keep a broken connection from hanging the test; the ASSERT below then catches it.
    while (!engine.webSockets().pending() && secondsSince(start) < 10)
        engine.webSockets().wait(0.05);
    ASSERT_TRUE(engine.webSockets().pending());
    // Zero means a frame is due now: pending news must not wait for the next timed event.
    EXPECT_EQ(engine.timeToNextEvent(), 0);
    // Destroying the socket has to take its pending news along. Otherwise the next frame would run
    // a handler of an object that is gone.
    ws.reset();
    EXPECT_FALSE(engine.webSockets().pending());
    frames(2);
    EXPECT_FALSE(opened);
}

TEST_F(BeastWebSocketTest, AHandlerMayDestroyItsOwnSocket) {
    RefusingPort port;
    // The text is stored before the reset, as the string may go with the socket. After the reset
    // the handler uses nothing more, since it is itself held by the socket it destroys.
    ws->onError([&](const std::string& error) {
        heard.errors.push_back(error);
        ws.reset();
    });
    ws->connect("ws://127.0.0.1:" + std::to_string(port.port()));
    framesUntil([&] { return !heard.errors.empty(); });
    EXPECT_EQ(heard.errors.size(), 1u);
    EXPECT_FALSE(ws);
    EXPECT_FALSE(engine.webSockets().live());
}

namespace {
// data/loopback-cert.pem is a self-signed certificate for the IP address 127.0.0.1 (its own
// CA); see HttpsTest.cpp.
const std::string kData = DICERACE_NET_TEST_DATA;
const std::string kCert = kData + "/loopback-cert.pem";
const std::string kKey = kData + "/loopback-key.pem";
}  // namespace

TEST_F(BeastWebSocketTest, WssTrustsAServerThatTheCaFileVouchesFor) {
    WsTestServer server(WsServerOptions::tls(kCert, kKey));
    // The CA file is fixed when the factory is made, so trusting another one takes a new factory,
    // a new socket from it and a fresh listen().
    engine.setWebSockets(makeBeastWebSockets({kCert}));
    ws = engine.webSockets().open();
    listen(*ws, engine, heard, log);
    ASSERT_NO_FATAL_FAILURE(openTo(server.url("/secure")));
    ws->send("over TLS");
    framesUntil([&] { return heard.messageCount() > 0; });
    EXPECT_EQ(heard.messages(), std::vector<std::string>{"over TLS"});
    EXPECT_EQ(server.lastTarget(), "/secure");
}

TEST_F(BeastWebSocketTest, WssChecksTheCertificate) {
    WsTestServer server(WsServerOptions::tls(kCert, kKey));
    struct Case {
        const char* name;
        std::string caFile;
        std::string host;
        std::string error;  // a part of the text
    };
    // An empty CA file leaves the system's CAs, which do not know this certificate. The second
    // case trusts it but connects by a name it was not issued for, so trust alone must not be
    // enough. The third fails on reading the file, and must not fall back to connecting without
    // it.
    const Case cases[] = {
        {"a certificate no system CA signed", "", "127.0.0.1", "certificate verify failed"},
        {"a trusted certificate for another host name", kCert, "localhost",
         "certificate verify failed"},
        {"a CA file that does not exist", kData + "/no-such-file.pem", "127.0.0.1",
         "cannot read the CA certificates"},
    };
    for (const Case& c : cases) {
        engine.setWebSockets(makeBeastWebSockets({c.caFile}));
        Heard h;
        auto socket = engine.webSockets().open();
        listen(*socket, engine, h, log);
        socket->connect("wss://" + c.host + ":" + std::to_string(server.port()) + "/");
        framesUntil([&] { return !h.errors.empty(); });
        ASSERT_EQ(h.errors.size(), 1u) << c.name;
        EXPECT_NE(h.errors[0].find(c.error), std::string::npos) << c.name << ": " << h.errors[0];
        EXPECT_EQ(h.opens, 0) << c.name;
    }
    // Counts WebSocket handshakes: in all three cases the client gave up before it sent its
    // request over the connection.
    EXPECT_EQ(server.handshakes(), 0);
}
