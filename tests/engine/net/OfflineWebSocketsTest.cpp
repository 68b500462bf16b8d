#include <gtest/gtest.h>

#include "SocketLog.hpp"
#include "engine/net/OfflineWebSockets.hpp"
#include "support/EngineFixture.hpp"

using namespace engine;
using namespace enginetest;
using namespace nettest;

namespace {
struct OfflineWebSocketsTest : EngineFixture {
    Heard heard;
    std::unique_ptr<WebSocket> ws;
    OfflineWebSocketsTest() {
        scene->create("notes").addComponent<FrameNotes>(log);
        frames(1);
        ws = engine.webSockets().open();
        listen(*ws, engine, heard, log);
    }
};
}  // namespace

TEST_F(OfflineWebSocketsTest, TheEngineStartsWithoutNetworkAndAConnectionFailsInTheNextFrame) {
    ws->connect("ws://127.0.0.1:8050");
    EXPECT_TRUE(heard.errors.empty());  // never inside connect()
    EXPECT_TRUE(engine.webSockets().pending());
    EXPECT_EQ(engine.timeToNextEvent(), 0);  // a fast run takes the next frame at once
    ws->send("create#guest");                // dropped
    frames(1);
    EXPECT_EQ(heard.errors, std::vector<std::string>{OfflineWebSockets::kError});
    EXPECT_EQ(heard.mainThreadWorkOn, std::set{std::this_thread::get_id()});
    EXPECT_TRUE(beforeTheUpdatesOfItsFrame(log, "error"));
    EXPECT_FALSE(ws->isAlive());
    EXPECT_FALSE(engine.webSockets().pending());
    EXPECT_FALSE(engine.webSockets().live());
    EXPECT_EQ(heard.opens, 0);
    frames(3);
    EXPECT_EQ(heard.errors.size(), 1u);
}

TEST_F(OfflineWebSocketsTest, ASocketClosedOrGoneBeforeTheNetworkPhaseHearsNothing) {
    ws->connect("ws://127.0.0.1:8050");
    ws->close();
    bool other = false;
    {
        auto gone = engine.webSockets().open();
        gone->onError([&](const std::string&) { other = true; });
        gone->connect("ws://127.0.0.1:8050");
    }
    EXPECT_FALSE(engine.webSockets().pending());
    frames(2);
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_FALSE(other);
    EXPECT_FALSE(engine.webSockets().live());
}

TEST_F(OfflineWebSocketsTest, SettingNoMakerGoesBackToNoNetwork) {
    engine.setWebSockets(nullptr);
    auto socket = engine.webSockets().open();
    Heard h;
    listen(*socket, engine, h, log);
    socket->connect("ws://127.0.0.1:8050");
    frames(1);
    EXPECT_EQ(h.errors, std::vector<std::string>{OfflineWebSockets::kError});
}
