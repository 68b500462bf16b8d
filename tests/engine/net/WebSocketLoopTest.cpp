#include <gtest/gtest.h>

#include <chrono>

#include "SocketLog.hpp"
#include "WsTestServer.hpp"
#include "engine/net/beast/BeastWebSockets.hpp"
#include "engine/run/FixedStepLoop.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;
using namespace nettest;

namespace {
// Says hello when the connection opens and notes when the answer is taken from its queue, as a
// session would in its update; meanwhile its next own event is far away, so a run
// that skips idle frames without minding the socket would leap there at once.
class Greeter : public Component {
public:
    std::unique_ptr<WebSocket> ws;
    Heard heard;
    double answeredAt = -1;
    std::uint64_t answeredInFrame = 0;

    void connect(const std::string& url, std::vector<std::string>& log) {
        ws = engine().webSockets().open();
        listen(*ws, engine(), heard, log);
        ws->onOpen([this] { ws->send("hello"); });
        ws->connect(url);
        invoke("far", 30);
    }
    void update(float) override {
        if (answeredAt >= 0 || heard.messageCount() == 0) return;
        answeredAt = engine().time().time();
        answeredInFrame = engine().time().frameCount();
    }
    void start() override {
        registerCall("far", [] {});
    }
};

struct WebSocketLoopTest : EngineFixture {
    WebSocketLoopTest() { engine.setWebSockets(makeBeastWebSockets({})); }
    static LoopOptions fastRun(double timeLimit, const Greeter* untilAnswered) {
        LoopOptions options;
        if (untilAnswered)
            options.finished = [untilAnswered] { return untilAnswered->answeredAt >= 0; };
        options.fast = true;
        options.skipIdleFrames = true;
        options.timeLimit = timeLimit;
        return options;
    }
};
}  // namespace

TEST_F(WebSocketLoopTest, AFastRunKeepsToTheWallClockWhileASocketIsLiveAndDoesNotSpin) {
    WsTestServer server(WsServerOptions::delayed(std::chrono::milliseconds(400)));
    auto& greeter = scene->create("greeter").addComponent<Greeter>();
    frames(1);
    greeter.connect(server.url(), log);
    const LoopResult run = runFixedSteps(engine, fastRun(60, &greeter));
    ASSERT_EQ(run.reason, LoopResult::Reason::Finished);
    EXPECT_EQ(greeter.heard.messages(), std::vector<std::string>{"hello"});
    // Game time went at about the pace of the wall clock until the answer was in ...
    EXPECT_GE(greeter.answeredAt, 0.35);
    EXPECT_LE(greeter.answeredAt, run.wallSeconds + 0.1);
    // ... and the frames waited for it instead of running round: about one a step.
    EXPECT_LE(static_cast<double>(run.frames), run.wallSeconds * 60 * 1.5 + 10);
    EXPECT_GE(run.frames, 20u);

    // Once the socket is closed, idle frames are skipped again: 30 s go in a few frames.
    greeter.ws->close();
    const LoopResult after = runFixedSteps(engine, fastRun(40, nullptr));
    EXPECT_EQ(after.reason, LoopResult::Reason::TimeLimit);
    EXPECT_LT(after.frames, 100u);
}

TEST_F(WebSocketLoopTest, AMessageEndsTheWaitAtOnce) {
    WsTestServer server;  // answers at once
    auto& greeter = scene->create("greeter").addComponent<Greeter>();
    frames(1);
    greeter.connect(server.url(), log);
    LoopOptions options = fastRun(60, &greeter);
    options.step = 2.0f;  // a frame waits up to two seconds for the network
    const LoopResult run = runFixedSteps(engine, options);
    ASSERT_EQ(run.reason, LoopResult::Reason::Finished);
    // Opening and answering take a few frames, each cut short by the news it waited for.
    EXPECT_LE(greeter.answeredInFrame, 10u);
    EXPECT_LT(run.wallSeconds, 1.5);
}
