// The engine's WebSocket client until a program sets another: every connection fails, in the
// network phase of the next frame, on the main thread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Reports {
    std::vector<std::string> heard;
    engine::WebSocket::Handlers handlers() {
        return {[this] { heard.push_back("open"); },
                [this](std::string text) { heard.push_back("message " + text); },
                [this](std::string why) { heard.push_back("error " + why); }};
    }
};

TEST(OfflineWebSocketsTest, AConnectionFailsInTheNextNetworkPhase) {
    engine::Engine eng;
    Reports r;
    auto ws = eng.webSockets().open(10);
    ws->connect("ws://127.0.0.1:8050", r.handlers());
    EXPECT_TRUE(r.heard.empty()) << "never in the frame it was asked for";
    EXPECT_TRUE(eng.webSockets().pending());
    EXPECT_EQ(eng.timeToNextEvent(), 0) << "a fast run must not skip past it";
    eng.step(kFrame);
    EXPECT_EQ(r.heard, std::vector<std::string>{"error no network"});
    EXPECT_FALSE(ws->isAlive());
    EXPECT_FALSE(eng.webSockets().pending());
    ws->send("dropped");  // nothing to send it on, and nothing breaks
}

TEST(OfflineWebSocketsTest, AClosedOrDestroyedConnectionReportsNothing) {
    engine::Engine eng;
    Reports closed, gone;
    auto a = eng.webSockets().open(10);
    a->connect("ws://x", closed.handlers());
    a->close();
    {
        auto b = eng.webSockets().open(10);
        b->connect("ws://x", gone.handlers());
    }
    EXPECT_FALSE(eng.webSockets().pending());
    eng.step(kFrame);
    EXPECT_TRUE(closed.heard.empty());
    EXPECT_TRUE(gone.heard.empty());
}

TEST(OfflineWebSocketsTest, ASocketMayOutliveTheClientThatMadeIt) {
    engine::Engine eng;
    Reports r;
    auto ws = eng.webSockets().open(10);
    eng.setWebSockets(nullptr);  // back to a fresh offline client
    ws->connect("ws://x", r.handlers());
    eng.step(kFrame);
    EXPECT_TRUE(r.heard.empty()) << "the old client is no longer polled";
}

}  // namespace
